#include "listactions/compositedisplay.h"

#include "app/accounts.h"

void ShowCompositeElements(Accounts&, long)
{
}
