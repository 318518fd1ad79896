#pragma once
// The elements of a composite amount shown read-only, from a click right of
// the Category column on its bank line.

class Accounts;

void ShowCompositeElements(Accounts& frame, long row);
