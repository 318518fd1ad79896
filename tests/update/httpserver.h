#pragma once
// A small HTTP server on 127.0.0.1 for the update tests: it serves what a
// test puts at a path, whole, in pieces, without a length, or not at all
// (the connection held until the server stops), and answers 404 elsewhere.

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace updatetest
{

class HttpServer
{
public:
    enum class Mode
    {
        Whole,    // Content-Length, then the body
        Pieces,   // Content-Length, then the body a few bytes at a time
        NoLength, // no length: the body ends when the connection closes
        Stall,    // reads the request and never answers
    };

    HttpServer();
    ~HttpServer();

    void Serve(const std::string& path, const std::string& body, Mode mode = Mode::Whole);
    void Remove(const std::string& path);

    // "http://127.0.0.1:<port>"
    std::string Address() const;
    // The requests received, as "METHOD path".
    std::vector<std::string> Requests();

    // A local address where nothing listens: connections are refused.
    static std::string RefusingAddress();

private:
    struct Route
    {
        std::string body;
        Mode mode;
    };
    void Accept();
    void Answer(int client);

    int listener = -1;
    int port = 0;
    std::atomic<bool> stopping{false};
    std::mutex mutex;
    std::condition_variable stopped;
    std::map<std::string, Route> routes;
    std::vector<std::string> requests;
    std::thread acceptor;
    std::vector<std::thread> connections;
};

} // namespace updatetest
