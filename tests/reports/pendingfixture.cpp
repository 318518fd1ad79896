// The pending tests' year-file fixture, shared with the reports' tests.
#include "../pending/fixture.cpp"
