#pragma once
// One row of Mouvements (or MouvementsEnAttente) as the lists read it. Its
// texts stay as SQLite gives them, UTF-8 in one block of their own: a row
// read costs one allocation and no conversion, and a text becomes a
// wxString only where it is shown or changed. UTF-8's byte order is the code
// point order SQLite's binary collation sorts by, so rows compare as read.

#include <wx/string.h>
#include <wx/wxsqlite3.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class Movement
{
public:
    // The text columns of the table, in its order (Montant, between
    // DebitCredit and Categorie, is the number below).
    enum Field : unsigned char
    {
        ordinal,
        compte,
        dateComptabilisation,
        dateOperation,
        instrument,
        tier,
        debitCredit,
        categorie,
        rapprochement,
        note,
        nature,
    };
    static constexpr int fieldCount = 11;

    long montant = 0;

    Movement() = default;
    Movement(const Movement& other);
    Movement& operator=(const Movement& other);
    Movement(Movement&& other) noexcept = default;
    Movement& operator=(Movement&& other) noexcept = default;
    void Swap(Movement& other) noexcept;

    // The field's bytes, always valid UTF-8.
    std::string_view Bytes(Field field) const;
    wxString Text(Field field) const;
    bool Is(Field field, std::string_view utf8) const { return Bytes(field) == utf8; }
    bool IsEmpty(Field field) const { return Bytes(field).empty(); }
    // The transaction number as a number (0 when the text is none).
    long OrdinalNumber() const;

    void Set(Field field, const wxString& text);
    // Several fields at once (the others kept).
    void Set(std::initializer_list<std::pair<Field, wxString>> texts);
    // Bytes that are not UTF-8 are taken as an empty text, as the toolkit
    // reads them.
    void SetBytes(Field field, std::string_view utf8);
    // Every field from the current row of a result set shaped like
    // Mouvements, by column position.
    void Read(wxSQLite3ResultSet& row);

private:
    // All texts in one go: field f is texts[f], each already valid.
    void Assign(const std::string_view* texts);
    // Where each field ends, in the block after the ends themselves (two
    // bytes each while the texts fit in 64 KB, four beyond).
    std::size_t End(int field) const;
    bool Wide() const { return size > 0xFFFF; }
    std::size_t EndsBytes() const { return fieldCount * (Wide() ? 4 : 2); }

    std::unique_ptr<char[]> block;
    std::uint32_t size = 0; // bytes of all texts
};
using Movements = std::vector<Movement>;

// Reads the remaining rows of a result set shaped like Mouvements, by
// column position.
Movements ReadMovements(wxSQLite3ResultSet& rows);
// The same into an existing vector, which is emptied first.
void ReadMovements(wxSQLite3ResultSet& rows, Movements* into);
