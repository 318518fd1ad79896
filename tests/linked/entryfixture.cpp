// The transaction form's test helpers (its dialog script), shared with the
// form's own tests.
#include "../entry/fixture.cpp"
