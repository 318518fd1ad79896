#pragma once
// What every dialog of the program has in common, written once: the second
// step of its two-step construction (Create, made by BuildDialog with the
// dialog's own defaults), tool tips, and the program's pictures by name.
//
// A dialog derives from DialogSkeleton<itself> and opens its class with
// DECLARE_DIALOG, which names its id, then names, where they differ from the
// skeleton's, its DefaultCaption, DefaultSize, DefaultStyle and WithIcon; it
// keeps what is its own: CreateControls, its controls (their pointers null
// until then), handlers, event table and DTX:
//
//     class Repetition : public DialogSkeleton<Repetition>
//     {
//         DECLARE_DIALOG(Repetition, ID_REPETITION);
//         static wxString DefaultCaption() { return _("Repetition"); }
//         ...
//
// The skeleton has no event table nor class information of its own: a
// dialog's wxBEGIN_EVENT_TABLE and wxIMPLEMENT_DYNAMIC_CLASS name wxDialog.
// An event table may name the skeleton's OnCancelClick as the dialog's own.

#include "foundation/pictures.h"
#include "foundation/uihelpers.h"

#include <wx/dialog.h>
#include <wx/intl.h>

#include <utility>

template <class Self>
class DialogSkeleton : public wxDialog
{
public:
    static wxString DefaultCaption() { return wxEmptyString; }
    static wxSize DefaultSize() { return wxDefaultSize; }
    static constexpr long DefaultStyle = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL;
    // The program's icon in the title bar.
    static constexpr bool WithIcon = false;

    // The window, its controls (Self::CreateControls), its icon, fitted and
    // centred; then what the dialog adds (Self::AfterCreate).
    bool Create(wxWindow* parent, wxWindowID id = Self::DefaultId, const wxString& caption = Self::DefaultCaption(),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = Self::DefaultSize(),
                long style = Self::DefaultStyle)
    {
        auto* self = static_cast<Self*>(this);
        BuildDialog(this, parent, id, caption, pos, size, style, [self] { self->CreateControls(); },
                    Self::WithIcon ? GetIconResource("doz32.xpm") : wxNullIcon);
        self->AfterCreate();
        return true;
    }

    // Work of a dialog once its window and controls are made.
    void AfterCreate() {}

    // Cancel closes the dialog with wxID_CANCEL.
    void OnCancelClick(wxCommandEvent&) { EndModal(wxID_CANCEL); }

    static bool ShowToolTips() { return true; }
    static wxBitmap GetBitmapResource(const wxString& name) { return ProgramBitmap(name); }
    static wxIcon GetIconResource(const wxString& name) { return ProgramIcon(name); }
};

// What every dialog's class declares, leaving what follows public: its class
// information and event table, its id (DefaultId), the default constructor
// (for the two-step construction), the one that forwards its arguments to
// Create (only a constructor of the dialog itself runs after its members are
// made, so the skeleton cannot do it), and CreateControls.
#define DECLARE_DIALOG(Self, Id)                             \
    wxDECLARE_DYNAMIC_CLASS(Self);                           \
    wxDECLARE_EVENT_TABLE();                                 \
                                                             \
public:                                                      \
    static constexpr wxWindowID DefaultId = Id;              \
    Self() = default;                                        \
    template <class... Args>                                 \
    explicit Self(wxWindow* parent, Args&&... args)          \
    {                                                        \
        Create(parent, std::forward<Args>(args)...);         \
    }                                                        \
    void CreateControls()
