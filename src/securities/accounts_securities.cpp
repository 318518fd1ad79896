// The main frame's share routines that work over every fiscal year.

#include "app/accounts.h"

#include "securities/share_positions.h"

void Accounts::UpdateSharesPositions()
{
    ::UpdateSharesPositions(*globalDb, baseFiles, appName);
}
