/*
 * Registers the transaction-details data class with wxWidgets' run-time type information.
 */
#include "reports/detaildesoperationsdtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(DetailDesOperationsDTX, wxObject);
