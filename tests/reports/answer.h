#pragma once
// Ends a modal dialog of class T with a result, without showing it.

#include <wx/testing.h>

template <class T>
class CloseWith : public wxExpectModalBase<T, CloseWith<T>>
{
public:
    explicit CloseWith(int result) : result(result) {}

protected:
    int OnInvoked(T*) const override { return result; }

private:
    int result;
};
