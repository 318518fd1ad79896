// The list actions' frame fixture and answers, shared with their own tests.
#include "../listactions/fixture.cpp"
