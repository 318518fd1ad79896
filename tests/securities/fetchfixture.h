#pragma once
// Quote and rate requests against a local server: the three sites point at
// it (French pages under /fr, international ones under /intl, rates under
// /fx), and a hidden frame stands for the caller's window.

#include "harness.h"
#include "httpserver.h"

#include "securities/quote_pages.h"

#include <wx/frame.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quotetest
{

// A page whose text is the given lines.
inline std::string Page(const std::string& text)
{
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body><pre>" + text + "</pre></body></html>";
}

class QuoteFetchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        saved = CurrentQuoteSites();
        QuoteSites sites = saved;
        sites.euronext = wxString(server.Address()) + "/fr";
        sites.international = wxString(server.Address()) + "/intl";
        sites.rates = wxString(server.Address()) + "/fx";
        SetQuoteSites(sites);
        parent = new wxFrame(nullptr, wxID_ANY, "caller");
    }
    void TearDown() override
    {
        parent->Destroy();
        testsupport::RunPendingEvents();
        SetQuoteSites(saved);
    }

    // The pages asked for, in order (not the site icon).
    std::vector<std::string> PageRequests()
    {
        std::vector<std::string> pages;
        for (const std::string& request : server.Requests())
            if (request.rfind("GET ", 0) == 0 && request.find("favicon") == std::string::npos)
                pages.push_back(request.substr(4));
        return pages;
    }

    updatetest::HttpServer server;
    QuoteSites saved;
    wxFrame* parent = nullptr;
};

} // namespace quotetest
