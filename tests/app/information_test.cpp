// The notice window: a title and nothing else.

#include "app/information.h"

#include "harness.h"

#include <wx/frame.h>

TEST(Information, TitleOnlyKeepsTheSizeGiven)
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
    // Fitted to its empty sizer it would be 0x0, which GTK refuses once a
    // window manager frames it.
    EXPECT_EQ(notice->GetSize(), wxSize(400, 300));
    EXPECT_TRUE(notice->HasExtraStyle(wxWS_EX_BLOCK_EVENTS));
    notice->Show(true);
    notice->Show(false);
    notice->Destroy();

    wxObject* made = wxCreateDynamicObject("Information");
    ASSERT_NE(made, nullptr);
    EXPECT_NE(dynamic_cast<Information*>(made), nullptr);
    delete made;
}
