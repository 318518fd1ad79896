/*
 * Supplies the wxWidgets run-time class information that the class declares in its header.
 */
#include "pending/modifyordeletefuturetransactionsdtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(ModifyOrDeleteFutureTransactionsDTX, wxObject);
