// The account view's frame fixture, shared with the view's tests.
#include "../view/viewfixture.cpp"
