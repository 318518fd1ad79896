#pragma once
// A web request of our own (the toolkit here is built without one): the
// shape of the toolkit's request, over libcurl's multi interface driven by a
// timer on the GUI thread. No thread, nothing blocks: state and data events
// are queued to the handler and arrive through the event loop.

#include <wx/event.h>
#include <wx/file.h>
#include <wx/timer.h>

#include "update/sha256.h"

#include <string>

class WebRequest;

class WebRequestEvent : public wxEvent
{
public:
    enum State
    {
        State_Idle,
        State_Active,
        State_Completed,
        State_Failed,
        State_Cancelled,
    };

    WebRequestEvent(wxEventType type = wxEVT_NULL, int id = wxID_ANY, State state = State_Idle,
                    const std::string& data = std::string())
        : wxEvent(id, type), state(state), data(data)
    {
    }
    wxEvent* Clone() const override { return new WebRequestEvent(*this); }

    State GetState() const { return state; }
    // The bytes of a data event (the request's storage is none).
    const std::string& GetData() const { return data; }

private:
    State state;
    std::string data;
};

wxDECLARE_EVENT(EVT_WEBREQUEST_STATE, WebRequestEvent);
wxDECLARE_EVENT(EVT_WEBREQUEST_DATA, WebRequestEvent);

class WebRequest : public wxEvtHandler
{
public:
    using State = WebRequestEvent::State;
    enum Storage
    {
        Storage_Memory, // the body is kept, then dropped with the request
        Storage_None,   // the body only goes out in data events
        Storage_File,   // the body goes to a temporary file
    };

    // Addresses other than HTTPS (or HTTP to 127.0.0.1) fail when started.
    WebRequest(wxEvtHandler* handler, const wxString& url, int id = wxID_ANY);
    // Ends a running transfer without any event; removes the temporary file
    // unless it was taken.
    ~WebRequest() override;

    void SetStorage(Storage storage) { this->storage = storage; }
    // Headers only (HEAD).
    void SetHeadOnly(bool headOnly) { this->headOnly = headOnly; }
    // Bounds in milliseconds: to connect, for the whole request (0: none),
    // and without receiving any byte.
    void SetTimeouts(long connectMs, long totalMs, long stallMs);
    // The folder of the temporary file (file storage).
    void SetTempFolder(const wxString& folder) { tempFolder = folder; }
    // A body announced or growing past maxBytes (0: no bound) fails the
    // request before more of it is kept; TooLarge then tells why.
    void SetMaxBytes(long long maxBytes) { this->maxBytes = maxBytes; }
    bool TooLarge() const { return tooLarge; }

    void Start();
    // Stops the transfer; the handler receives the cancelled state.
    void Cancel();

    State GetState() const { return state; }
    const wxString& GetUrl() const { return url; }
    long GetStatus() const { return status; }
    long long GetBytesReceived() const { return received; }
    // -1 while the length is unknown.
    long long GetBytesExpectedToReceive() const { return expected; }
    const std::string& GetBody() const { return body; }
    // The SHA-256 of the body received (file storage), once completed.
    const std::string& GetSha256() const { return sha256; }
    // The temporary file (file storage); after this the request leaves it.
    wxString TakeDataFile();

private:
    static size_t Write(char* data, size_t size, size_t count, void* self);
    size_t OnWrite(const char* data, size_t size);
    void OnPoll(wxTimerEvent& event);
    void Finish(State newState);
    void Release();
    void Send(wxEventType type, State eventState, const std::string& data = std::string());

    wxEvtHandler* handler;
    wxString url;
    int id;
    Storage storage = Storage_Memory;
    bool headOnly = false;
    long connectMs = 10000;
    long totalMs = 0;
    long stallMs = 30000;
    wxString tempFolder;

    void* multi = nullptr; // CURLM*
    void* easy = nullptr;  // CURL*
    wxTimer timer;
    State state = State::State_Idle;
    long status = 0;
    long long received = 0;
    long long expected = -1;
    std::string body;
    wxString dataFile;
    wxFile out;
    bool writeFailed = false;
    long long maxBytes = 0;
    bool tooLarge = false;
    Sha256 digest;
    std::string sha256;
};
