#pragma once
// A small modeless notice: its message is its title, shown while a long
// piece of work runs. It has no controls and no handlers of its own.

#include "foundation/dialogskeleton.h"

#define ID_INFORMATION 10073

class Information : public DialogSkeleton<Information>
{
    wxDECLARE_DYNAMIC_CLASS(Information);
    wxDECLARE_EVENT_TABLE();

public:
    static constexpr wxWindowID DefaultId = ID_INFORMATION;
    static wxString DefaultCaption() { return _("Information"); }
    static wxSize DefaultSize() { return wxSize(400, 300); }

    Information() = default;
    template <class... Args>
    explicit Information(wxWindow* parent, Args&&... args) { Create(parent, std::forward<Args>(args)...); }
    // Centred on the screen rather than on its parent.
    void AfterCreate();

    void CreateControls();
};
