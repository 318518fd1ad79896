// The account view's frame fixture, shared with the reports' tests.
#include "../view/viewfixture.cpp"
