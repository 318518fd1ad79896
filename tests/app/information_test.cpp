// The notice window: a title and nothing else.

#include "app/information.h"

#include "harness.h"

#include <wx/frame.h>

TEST(Information, TitleOnlySizedByItsEmptySizer)
{
    wxFrame parent(nullptr, wxID_ANY, "parent");
    Information* notice = new Information(&parent, 10073, "Information", wxDefaultPosition,
                                          wxSize(400, 300));
    notice->SetTitle("Loading data");
    EXPECT_EQ(notice->GetTitle(), "Loading data");
    EXPECT_EQ(notice->GetId(), 10073);
    EXPECT_TRUE(notice->GetChildren().empty());
    ASSERT_NE(notice->GetSizer(), nullptr);
    EXPECT_EQ(notice->GetSizer()->GetItemCount(), 0u);
    // The size passed in gives way to what the empty sizer needs.
    EXPECT_LT(notice->GetClientSize().GetWidth(), 400);
    EXPECT_LT(notice->GetClientSize().GetHeight(), 300);
    EXPECT_TRUE(notice->HasExtraStyle(wxWS_EX_BLOCK_EVENTS));
    notice->Show(true);
    notice->Show(false);
    notice->Destroy();

    wxObject* made = wxCreateDynamicObject("Information");
    ASSERT_NE(made, nullptr);
    EXPECT_NE(dynamic_cast<Information*>(made), nullptr);
    delete made;
}
