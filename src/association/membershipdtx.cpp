/*
 * Registers MembershipDTX with wxWidgets' run-time class information, for creation by name.
 */
#include "association/membershipdtx.h"

wxIMPLEMENT_DYNAMIC_CLASS(MembershipDTX, wxObject);
