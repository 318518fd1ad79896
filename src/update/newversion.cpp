/*
 * Downloads a newer version's archive, checks it and unpacks it with tar, all from one dialog
 * driven by events. TakeCheck must supply the version, address and digest before the dialog is
 * shown, because TransferDataToWindow starts the download from them. The request's completion
 * leads to ProcessDownloadedFile, which launches tar, and tar's end leads to OnTarEnded and the
 * closing message. webRequest is set during the download and tarProcess during unpacking, and the
 * timer, button and close handlers go by them. The modal result is 5100 after unpacking and 5101
 * after the button.
 */
#include "update/newversion.h"

#include "foundation/uihelpers.h"
#include "update/unpack.h"
#include "update/versionfile.h"

#include <wx/button.h>
#include <wx/filename.h>
#include <wx/gauge.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

wxIMPLEMENT_DYNAMIC_CLASS(NewVersion, wxDialog);

// The maker's site as shown to the user.
#ifndef TALLORA_WEB_SITE
#define TALLORA_WEB_SITE "https://www.tallora.org"
#endif

// Leaves the controls null and the events unbound, so Create has to follow before the window is
// used. The dynamic class macro needs this constructor.
NewVersion::NewVersion() = default;

NewVersion::NewVersion(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                       const wxSize& size, long style, const wxString& productName,
                       const wxString& targetFolder, const wxFont& font,
                       const wxString& archiveExtension, const wxString& currentVersion)
{
    Create(parent, id, title, pos, size, style, productName, targetFolder, font, archiveExtension,
           currentVersion);
}

NewVersion::~NewVersion()
{
    progressTimer.Stop();
    StopRequest();
    // A tar still running ends on its own; its process object then goes too.
    if (tarProcess != nullptr)
        tarProcess->Detach();
}

bool NewVersion::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                        const wxSize& size, long style, const wxString& product,
                        const wxString& target, const wxFont& font, const wxString& extension,
                        const wxString& current)
{
    // CreateControls runs from here, before the fields below are set, so it cannot use the product
    // name, the font or the site.
    BuildDialog(this, parent, id, title, pos, size, style, [this] { CreateControls(); });
    productName = product;
    targetFolder = target;
    dialogFont = font;
    archiveExtension = extension;
    currentVersion = current;
    site = CurrentUpdateSite();
    tarProgram = "/bin/tar";
    if (dialogFont.IsOk())
        SetFontAll(this, dialogFont, true);
    resultCode = Pending;
    Fit();
    Layout();
    Centre(wxBOTH);

    Bind(EVT_WEBREQUEST_STATE, &NewVersion::OnWebRequestState, this);
    Bind(wxEVT_BUTTON, &NewVersion::OnButtonClick, this, ID_NEWVERSION_BUTTON);
    // Escape and the window manager's close do what the button does, so a
    // download never goes on behind a closed window.
    SetEscapeId(ID_NEWVERSION_BUTTON);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) {
        wxCommandEvent click(wxEVT_BUTTON, ID_NEWVERSION_BUTTON);
        // OnButtonClick returns at once while tar runs, so closing the window is then ignored as
        // well.
        OnButtonClick(click);
    });
    progressTimer.SetOwner(this);
    Bind(wxEVT_TIMER, &NewVersion::OnProgressTimer, this);
    Bind(wxEVT_END_PROCESS, &NewVersion::OnTarEnded, this);
    return true;
}

void NewVersion::CreateControls()
{
    // The window owns the sizer and, as their parent, the controls, and deletes them itself; the
    // member pointers just refer to them.
    topSizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(topSizer);

    textChecking = new wxStaticText(this, wxID_STATIC, _("Checking for a new version"));
    topSizer->Add(textChecking, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    topSizer->Add(5, 5, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    textSite = new wxStaticText(this, wxID_STATIC, TALLORA_WEB_SITE, wxDefaultPosition,
                                wxDefaultSize, wxALIGN_CENTRE);
    topSizer->Add(textSite, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    topSizer->Add(5, 5, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    textStatus = new wxStaticText(this, wxID_STATIC, wxEmptyString, wxDefaultPosition,
                                  wxDefaultSize, wxALIGN_CENTRE);
    topSizer->Add(textStatus, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    topSizer->Add(5, 5, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    gauge = new wxGauge(this, ID_NEWVERSION_GAUGE, 50, wxDefaultPosition, wxSize(350, 10),
                        wxGA_HORIZONTAL);
    gauge->SetValue(0);
    topSizer->Add(gauge, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    // The window has no close box: this button stops a download, then
    // closes the window after a failure.
    button = new wxButton(this, ID_NEWVERSION_BUTTON, _("Cancel"));
    topSizer->Add(button, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    topSizer->Add(5, 20, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
}

// Events still queued for the dropped request find webRequest null in OnWebRequestState and are
// ignored.
void NewVersion::StopRequest()
{
    webRequest.reset();
}

void NewVersion::TakeCheck(const VersionCheck& check)
{
    latestDigits = check.latestDigits;
    archiveSha256 = check.archiveSha256;
    downloadUrl = check.downloadUrl;
}

void NewVersion::StartDownload()
{
    // Each request has an id of its own, so that events still queued for a
    // request that has been replaced are told apart.
    static int serial = 0;
    requestId = ++serial;
    webRequest = std::make_unique<WebRequest>(this, downloadUrl, requestId);
    webRequest->SetStorage(WebRequest::Storage_File);
    webRequest->SetTimeouts(site.connectTimeoutMs, 0, site.stallTimeoutMs);
    // Downloading into the target folder lets ProcessDownloadedFile give the archive its own name
    // by a rename within one folder.
    webRequest->SetTempFolder(targetFolder);
    webRequest->SetMaxBytes(site.maxArchiveBytes);
    webRequest->Start();
}

void NewVersion::OnWebRequestState(WebRequestEvent& event)
{
    // Events of a request already replaced are dropped.
    if (!webRequest || event.GetId() != requestId)
        return;
    switch (event.GetState())
    {
    case WebRequestEvent::State_Completed:
    {
        // The file and its digest are taken before the reset, which destroys the request that
        // holds them.
        const wxString downloaded = webRequest->TakeDataFile();
        receivedSha256 = webRequest->GetSha256();
        webRequest.reset();
        gauge->SetValue(100);
        ProcessDownloadedFile(downloaded);
        break;
    }
    case WebRequestEvent::State_Failed:
    {
        resultCode = Failed;
        const bool tooLarge = webRequest->TooLarge();
        webRequest.reset();
        ShowFailure(tooLarge ? _("The new version's file is larger than any version of the program: it was "
                                 "refused and nothing was written.")
                             : _("The download failed."));
        break;
    }
    case WebRequestEvent::State_Cancelled:
        webRequest.reset();
        break;
    default:
        break;
    }
}

bool NewVersion::TransferDataToWindow()
{
    if (dialogFont.IsOk())
        SetFontAll(this, dialogFont, true);
    latestDotted = DottedVersion(latestDigits);
    wxString status = _("Downloading version %");
    status.Replace("%", latestDotted);
    textStatus->SetLabel(status);
    button->SetLabel(_("Cancel"));
    // The progress in percent.
    gauge->SetRange(100);
    gauge->SetValue(0);
    Refit(this);
    Centre(wxBOTH);

    StartDownload();
    // One timer serves both phases: it shows the percentage during the download and keeps the
    // gauge moving while tar runs.
    progressTimer.Start(100);
    return wxDialog::TransferDataToWindow();
}

void NewVersion::OnProgressTimer(wxTimerEvent&)
{
    if (tarProcess != nullptr)
    {
        gauge->Pulse();
        return;
    }
    // An unknown size gives no percentage, and this test also keeps the division below from
    // dividing by zero.
    if (!webRequest || webRequest->GetBytesExpectedToReceive() <= 0)
        return;
    // Multiplying first keeps what integer division would drop: 512 of 2048 bytes gives 51200 /
    // 2048 = 25, where dividing first would give 0.
    const long long percent =
        webRequest->GetBytesReceived() * 100 / webRequest->GetBytesExpectedToReceive();
    gauge->SetValue(static_cast<int>(std::min<long long>(percent, 100)));
    Refresh();
    Update();
}

void NewVersion::OnButtonClick(wxCommandEvent&)
{
    // tar is not stopped halfway: it would leave half a folder.
    if (tarProcess != nullptr)
        return;
    // Cancel during the download; Close once it has failed.
    progressTimer.Stop();
    if (webRequest)
        webRequest->Cancel();
    webRequest.reset();
    // Cancel and Close both end with 5101; resultCode tells them apart, still Pending after a
    // cancel and Failed after a failure.
    if (IsModal())
        EndModal(5101);
    else
        Hide();
}

// Leaves the window open so that the text can be read. Callers set resultCode themselves, and the
// button then closes the window through OnButtonClick.
void NewVersion::ShowFailure(const wxString& text)
{
    progressTimer.Stop();
    textStatus->SetLabel(text);
    button->SetLabel(_("Close"));
    Refit(this);
}

void NewVersion::ProcessDownloadedFile(const wxString& archive)
{
    // The archive's name is ours, never one the server suggests.
    wxString named = targetFolder + productName + latestDigits + archiveExtension;
    // The downloaded name stays in use when the wanted one is taken or the rename fails; false
    // forbids overwriting an existing file. targetFolder is joined to the name without a
    // separator, so it must end with one.
    wxString path = archive;
    if (!wxFileName::Exists(named) && wxRenameFile(archive, named, false))
        path = named;

    const UnpackOutcome prepared =
        PrepareUnpack(path, archiveSha256, receivedSha256, targetFolder, productName + latestDigits);
    switch (prepared.result)
    {
    // Here this means that the archive was accepted and a folder is ready for it; tar has yet to
    // run.
    case UnpackResult::Unpacked:
        break;
    case UnpackResult::NoDigest:
    case UnpackResult::DigestMismatch:
        resultCode = Failed;
        ShowFailure(_("The downloaded file is not the one the update site lists.\n\n"
                      "It has been deleted; nothing was installed."));
        return;
    case UnpackResult::NoFolder:
    case UnpackResult::TarFailed:
        resultCode = Failed;
        ShowFailure(_("The new version could not be unpacked.\n\n"
                      "The download has been deleted; nothing was installed."));
        return;
    }

    // tar runs on its own: the window stays responsive, its gauge moving.
    unpackingArchive = path;
    // Both paths are kept in members because OnTarEnded needs them after this method has returned.
    unpackingFolder = prepared.folder;
    const std::vector<std::string> arguments = TarArguments(tarProgram, path, prepared.folder);
    // argv points into the strings of arguments, which must therefore stay alive and unchanged
    // until wxExecute returns.
    std::vector<const char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(argument.c_str());
    argv.push_back(nullptr);
    textStatus->SetLabel(wxString::Format(_("Unpacking version %s"), DottedVersion(latestDigits)));
    button->Enable(false);
    Refit(this);
    tarProcess = new wxProcess(this);
    if (wxExecute(const_cast<char**>(argv.data()), wxEXEC_ASYNC, tarProcess) <= 0)
    {
        delete tarProcess;
        tarProcess = nullptr;
        // No end event comes from a tar that did not start, so one with exit code -1 is made here
        // and OnTarEnded finishes the attempt as usual.
        wxProcessEvent failed(wxID_ANY, 0, -1);
        OnTarEnded(failed);
        return;
    }
    if (!progressTimer.IsRunning())
        progressTimer.Start(100);
}

void NewVersion::OnTarEnded(wxProcessEvent& event)
{
    // The library leaves a wxProcess alone once its parent has handled the end event, so it is
    // deleted here. The pointer is already null when wxExecute failed.
    if (tarProcess != nullptr)
    {
        delete tarProcess;
        tarProcess = nullptr;
    }
    progressTimer.Stop();
    button->Enable(true);
    const UnpackOutcome outcome = FinishUnpack(unpackingArchive, unpackingFolder, event.GetExitCode());
    if (outcome.result != UnpackResult::Unpacked)
    {
        resultCode = Failed;
        ShowFailure(_("The new version could not be unpacked.\n\n"
                      "The download has been deleted; nothing was installed."));
        return;
    }
    // Setting a value also ends the pulsing and leaves the gauge full.
    gauge->SetValue(gauge->GetRange());
    ShowUnpacked(outcome.folder);
}

void NewVersion::ShowUnpacked(const wxString& folder)
{
    unpackedFolder = folder;
    wxString appName = wxGetTranslation("m_appName");
    // Without a catalogue the key itself comes back.
    if (appName == "m_appName")
        appName = productName;
    wxString message =
        _("?* is on the Desktop.\n\nClick Ok in this message to close the application.\n\n"
          "Once the application is closed, drag ?* to replace the current version, then restart "
          "the application.");
    // The folder made for it, with its suffix when the name was taken.
    message.Replace("?*", wxFileName(folder).GetFullName());
    // The pair ?* had to be replaced first: these two lines would otherwise turn it into the name
    // and digits, losing the folder's suffix.
    message.Replace("?", appName);
    message.Replace("*", latestDigits);
    wxMessageDialog box(this, message, _("New version"), wxOK);
    box.ShowModal();
    if (IsModal())
        EndModal(5100);
}
