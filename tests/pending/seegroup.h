#pragma once
// Keeps what the composite dialog was given, then closes it.

#include "composite/compositeamount.h"

#include <wx/testing.h>

class SeeGroup : public wxExpectModalBase<CompositeAmount, SeeGroup>
{
public:
    explicit SeeGroup(CompositeAmountDTX* seen) : seen(seen) {}

protected:
    int OnInvoked(CompositeAmount* dialog) const override
    {
        *seen = dialog->dtx;
        return wxID_CANCEL;
    }

private:
    CompositeAmountDTX* seen;
};
