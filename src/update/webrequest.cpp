/*
 * Carries one HTTP transfer from Start to a single final state. Start checks the address, opens
 * the temporary file if one is wanted and sets up curl; each tick in OnPoll then lets curl work,
 * which hands arriving bytes to OnWrite, and looks for the end. Completion, failure and Cancel all
 * pass through Finish, which frees the curl handles, settles the temporary file and queues the
 * final state. Storage, timeouts and bounds must be set before Start, where curl is given them.
 */
#include "update/webrequest.h"

#include "update/updatesite.h"

#include <wx/filename.h>

#include <curl/curl.h>

wxDEFINE_EVENT(EVT_WEBREQUEST_STATE, WebRequestEvent);
wxDEFINE_EVENT(EVT_WEBREQUEST_DATA, WebRequestEvent);

namespace
{

const int pollPeriodMs = 20;

void InitCurlOnce()
{
    static const bool done = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)done;
}

} // namespace

WebRequest::WebRequest(wxEvtHandler* handler, const wxString& url, int id)
    : handler(handler), url(url), id(id), timer(this)
{
    Bind(wxEVT_TIMER, &WebRequest::OnPoll, this);
}

WebRequest::~WebRequest()
{
    timer.Stop();
    Release();
    if (!dataFile.empty() && wxFileName::FileExists(dataFile))
        wxRemoveFile(dataFile);
}

void WebRequest::SetTimeouts(long connect, long total, long stall)
{
    connectMs = connect;
    totalMs = total;
    stallMs = stall;
}

void WebRequest::Send(wxEventType type, State eventState, const std::string& data)
{
    // The queue owns the new event and delivers it later, not inside a curl callback, where a
    // handler that destroyed this request would free handles still in use.
    if (handler != nullptr)
        wxQueueEvent(handler, new WebRequestEvent(type, id, eventState, data));
}

void WebRequest::Start()
{
    // A request runs once: no path returns to idle, so a second Start does nothing.
    if (state != State::State_Idle)
        return;
    InitCurlOnce();
    state = State::State_Active;
    Send(EVT_WEBREQUEST_STATE, state);

    if (!IsAllowedUpdateAddress(url))
    {
        Finish(State::State_Failed);
        return;
    }
    if (storage == Storage_File)
    {
        const wxString folder = tempFolder.empty() ? wxFileName::GetTempDir() : tempFolder;
        dataFile = wxFileName::CreateTempFileName(wxFileName(folder, "tallora").GetFullPath(), &out);
        if (dataFile.empty() || !out.IsOpened())
        {
            Finish(State::State_Failed);
            return;
        }
    }

    CURL* handle = curl_easy_init();
    CURLM* stack = curl_multi_init();
    easy = handle;
    multi = stack;
    if (handle == nullptr || stack == nullptr)
    {
        Finish(State::State_Failed);
        return;
    }
    const std::string address = url.utf8_string();
    curl_easy_setopt(handle, CURLOPT_URL, address.c_str());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are not followed, because only the original address was checked above; a 3xx
    // answer then fails the status test in OnPoll.
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, connectMs);
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, totalMs);
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
    // curl counts in whole seconds and takes 0 as no limit: 30000 ms gives 30, and 500 ms, which
    // divides to 0, is raised to 1.
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, std::max(1L, stallMs / 1000));
    curl_easy_setopt(handle, CURLOPT_USERAGENT, "Tallora");
#if LIBCURL_VERSION_NUM >= 0x075700
    // A request ended while its host name is still being looked up (the
    // window closed with no network) must not wait for the lookup to give
    // up: that took seconds at every close. The lookup is left to end alone.
    curl_easy_setopt(handle, CURLOPT_QUICK_EXIT, 1L);
#endif
    if (headOnly)
        curl_easy_setopt(handle, CURLOPT_NOBODY, 1L);
    if (maxBytes > 0)
        curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes));
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &WebRequest::Write);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, this);
    if (curl_multi_add_handle(stack, handle) != CURLM_OK)
    {
        Finish(State::State_Failed);
        return;
    }
    int running = 0;
    curl_multi_perform(stack, &running);
    timer.Start(pollPeriodMs);
}

size_t WebRequest::Write(char* data, size_t size, size_t count, void* self)
{
    return static_cast<WebRequest*>(self)->OnWrite(data, size * count);
}

size_t WebRequest::OnWrite(const char* data, size_t size)
{
    // With a bound of 65536 and 65000 bytes received, a piece of 600 is refused. Returning less
    // than size makes curl end the transfer with an error.
    if (maxBytes > 0 && received + static_cast<long long>(size) > maxBytes)
    {
        // A body without a length that grows too large: nothing more is kept.
        tooLarge = true;
        return 0;
    }
    received += static_cast<long long>(size);
    switch (storage)
    {
    case Storage_None:
        Send(EVT_WEBREQUEST_DATA, state, std::string(data, size));
        break;
    case Storage_Memory:
        body.append(data, size);
        break;
    case Storage_File:
        if (out.Write(data, size) != size)
        {
            // A full disk ends the transfer as a failure.
            writeFailed = true;
            return 0;
        }
        // Digested as it arrives: no second pass over a large file.
        digest.Update(data, size);
        break;
    }
    return size;
}

void WebRequest::OnPoll(wxTimerEvent&)
{
    if (state != State::State_Active || multi == nullptr)
    {
        timer.Stop();
        return;
    }
    CURLM* stack = static_cast<CURLM*>(multi);
    int running = 0;
    curl_multi_perform(stack, &running);

    curl_off_t length = -1;
    if (curl_easy_getinfo(static_cast<CURL*>(easy), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) ==
            CURLE_OK &&
        length >= 0)
        expected = length;
    // An announced length over the bound fails at once, before any byte is kept.
    if (maxBytes > 0 && expected > maxBytes)
    {
        tooLarge = true;
        Finish(State::State_Failed);
        return;
    }

    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(stack, &left))
    {
        if (message->msg != CURLMSG_DONE)
            continue;
        curl_easy_getinfo(message->easy_handle, CURLINFO_RESPONSE_CODE, &status);
        if (message->data.result == CURLE_FILESIZE_EXCEEDED)
            tooLarge = true;
        // CURLOPT_FAILONERROR only catches 400 and above, so the status range is tested as well.
        const bool ok = message->data.result == CURLE_OK && !writeFailed && status >= 200 &&
                        status < 300;
        Finish(ok ? State::State_Completed : State::State_Failed);
        // Finish has freed the handles and with them the message, so the loop must not go on.
        return;
    }
}

// The order matters: curl is released first so nothing more is written, the file is closed before
// it is deleted or handed over, and the state is set before its event is queued. Failed and
// cancelled requests lose their partial file.
void WebRequest::Finish(State newState)
{
    timer.Stop();
    Release();
    if (out.IsOpened())
        out.Close();
    if (newState != State::State_Completed && !dataFile.empty())
    {
        wxRemoveFile(dataFile);
        dataFile.clear();
    }
    if (newState == State::State_Completed && storage == Storage_File)
        sha256 = digest.HexDigest();
    state = newState;
    Send(EVT_WEBREQUEST_STATE, state);
}

void WebRequest::Release()
{
    // libcurl wants the easy handle taken out of the multi handle before either is cleaned up. The
    // null pointers left afterwards let the destructor call this again after Finish.
    if (multi != nullptr && easy != nullptr)
        curl_multi_remove_handle(static_cast<CURLM*>(multi), static_cast<CURL*>(easy));
    if (easy != nullptr)
        curl_easy_cleanup(static_cast<CURL*>(easy));
    if (multi != nullptr)
        curl_multi_cleanup(static_cast<CURLM*>(multi));
    easy = nullptr;
    multi = nullptr;
}

void WebRequest::Cancel()
{
    // A request that has ended keeps its final state and sends no second one.
    if (state != State::State_Active)
        return;
    Finish(State::State_Cancelled);
}

wxString WebRequest::TakeDataFile()
{
    const wxString file = dataFile;
    // With the name cleared, the destructor has nothing to delete; the caller now owns the file.
    dataFile.clear();
    return file;
}
