#pragma once
// The readers of outside text, each called as the program calls it on bytes
// anyone could have written. The fuzz targets and the corpus test share these
// entry points; a broken promise (a half-written import, a value read that
// does not round-trip) aborts, so that both report it.

#include <cstddef>
#include <cstdint>

namespace fuzzing
{

// Once per process, before the first input (the toolkit's base library).
void SetUp();

// The whole file as lines: decoding, the section, the day-first guess, the
// scan and the record reading with every code question answered both ways.
void QifText(const uint8_t* data, size_t size);
// The same text imported into an in-memory year base made by the program's
// own schema creation: all of it recorded or nothing.
void QifImportText(const uint8_t* data, size_t size);
// The update site's version file in both languages, and the version test.
void VersionText(const uint8_t* data, size_t size);
// The amount field filter (first byte: caret, separator, keystroke or whole
// text) and every conversion of typed and stored amounts.
void AmountText(const uint8_t* data, size_t size);
// Every date reader and conversion over the text (first byte: display mode
// and shifts).
void DateText(const uint8_t* data, size_t size);

// A share-quote or exchange-rate page's text through every parse rule, and
// its text as typed share names and codes through the page addresses.
void QuotePageText(const uint8_t* data, size_t size);

} // namespace fuzzing
