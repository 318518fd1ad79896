#pragma once
// What every dialog of the program has in common, written once: the second
// step of its two-step construction (Create, made by BuildDialog with the
// dialog's own defaults), tool tips, and the program's pictures by name.
//
// A dialog derives from DialogSkeleton<itself>, names its DefaultId and, where
// they differ from the skeleton's, its DefaultCaption, DefaultSize,
// DefaultStyle and WithIcon; it keeps what is its own: CreateControls, its
// controls (their pointers null until then), handlers, event table and DTX.
// Its constructors stay its own, since only they run after its members are
// made:
//
//     Repetition() = default;
//     template <class... Args>
//     explicit Repetition(wxWindow* parent, Args&&... args) { Create(parent, std::forward<Args>(args)...); }
//
// The skeleton has no event table nor class information of its own: a
// dialog's wxBEGIN_EVENT_TABLE and wxIMPLEMENT_DYNAMIC_CLASS name wxDialog.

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

    static bool ShowToolTips() { return true; }
    static wxBitmap GetBitmapResource(const wxString& name) { return ProgramBitmap(name); }
    static wxIcon GetIconResource(const wxString& name) { return ProgramIcon(name); }
};
