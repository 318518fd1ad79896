#pragma once
// A small modeless notice: its message is its title, shown while a long
// piece of work runs. It has no controls and no handlers of its own.

#include "foundation/dialogskeleton.h"

#define ID_INFORMATION 10073

class Information : public DialogSkeleton<Information>
{
    DECLARE_DIALOG(Information, ID_INFORMATION);
    static wxString DefaultCaption() { return _("Information"); }
    static wxSize DefaultSize() { return wxSize(400, 300); }

    // Centred on the screen rather than on its parent.
    void AfterCreate();

};
