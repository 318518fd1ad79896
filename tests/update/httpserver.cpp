/*
 * One thread polls the listening socket and hands each accepted connection to a thread of its own,
 * which reads a request up to the blank line, looks its path up and writes one response before
 * closing. The mutex covers the routes and the request log, shared by test and connection threads;
 * the atomic stop flag is also polled without it. Destruction sets the flag, wakes held
 * connections, then joins the acceptor before the connection threads, since the acceptor is what
 * adds to their vector.
 */
#include "httpserver.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <sstream>

namespace updatetest
{

namespace
{

int ListenOnLoopback(int* port)
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 makes the kernel pick a free port, so servers don't compete for a fixed one;
    // getsockname below reads back which it was.
    address.sin_port = 0;
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    *port = ntohs(address.sin_port);
    return fd;
}

void SendAll(int fd, const std::string& data)
{
    size_t sent = 0;
    while (sent < data.size())
    {
        // send may take only part of the data, hence the loop; MSG_NOSIGNAL turns a client that
        // has hung up into an error return, not a SIGPIPE that would end the test process.
        const ssize_t n = send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return;
        sent += static_cast<size_t>(n);
    }
}

} // namespace

HttpServer::HttpServer()
{
    listener = ListenOnLoopback(&port);
    listen(listener, 16);
    acceptor = std::thread([this] { Accept(); });
}

HttpServer::~HttpServer()
{
    {
        // Held so that the flag can't change between a stalled connection's check of it and its
        // sleep; otherwise it could miss the wake-up and the join would hang.
        std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
    }
    stopped.notify_all();
    acceptor.join();
    for (std::thread& connection : connections)
        connection.join();
    close(listener);
}

void HttpServer::Serve(const std::string& path, const std::string& body, Mode mode)
{
    std::lock_guard<std::mutex> lock(mutex);
    routes[path] = Route{body, mode};
}

void HttpServer::Remove(const std::string& path)
{
    std::lock_guard<std::mutex> lock(mutex);
    routes.erase(path);
}

std::string HttpServer::Address() const
{
    return "http://127.0.0.1:" + std::to_string(port);
}

std::vector<std::string> HttpServer::Requests()
{
    std::lock_guard<std::mutex> lock(mutex);
    return requests;
}

std::string HttpServer::RefusingAddress()
{
    int port = 0;
    // Bound to learn a free port number, but never set listening.
    const int fd = ListenOnLoopback(&port);
    close(fd);
    return "http://127.0.0.1:" + std::to_string(port);
}

void HttpServer::Accept()
{
    while (!stopping)
    {
        pollfd waiting{listener, POLLIN, 0};
        // The 50 ms timeout bounds how long an idle loop takes to notice the stop flag.
        if (poll(&waiting, 1, 50) <= 0)
            continue;
        const int client = accept(listener, nullptr, nullptr);
        if (client < 0)
            continue;
        connections.emplace_back([this, client] { Answer(client); });
    }
}

void HttpServer::Answer(int client)
{
    std::string request;
    char buffer[4096];
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (request.find("\r\n\r\n") == std::string::npos &&
           std::chrono::steady_clock::now() < deadline && !stopping)
    {
        pollfd waiting{client, POLLIN, 0};
        if (poll(&waiting, 1, 50) <= 0)
            continue;
        const ssize_t n = recv(client, buffer, sizeof buffer, 0);
        if (n <= 0)
            break;
        request.append(buffer, static_cast<size_t>(n));
    }
    std::istringstream line(request);
    std::string method, path;
    line >> method >> path;

    Route route{"not found", Mode::Whole};
    bool found = false;
    {
        std::lock_guard<std::mutex> lock(mutex);
        requests.push_back(method + " " + path);
        const auto it = routes.find(path);
        if (it != routes.end())
        {
            route = it->second;
            found = true;
        }
    }
    const bool head = method == "HEAD";

    if (found && route.mode == Mode::Stall)
    {
        std::unique_lock<std::mutex> lock(mutex);
        stopped.wait(lock, [this] { return stopping.load(); });
        close(client);
        return;
    }

    std::string header = found ? "HTTP/1.1 200 OK\r\n" : "HTTP/1.1 404 Not Found\r\n";
    // HEAD gets the length of the body it won't receive; a 404 gets 9, for "not found".
    if (!found || route.mode != Mode::NoLength)
        header += "Content-Length: " + std::to_string(route.body.size()) + "\r\n";
    header += "Connection: close\r\n\r\n";
    SendAll(client, header);
    if (!head)
    {
        if (found && route.mode == Mode::Pieces)
        {
            // A 20-byte body goes out as 7, 7 and 6 bytes, 5 ms apart.
            for (size_t at = 0; at < route.body.size() && !stopping; at += 7)
            {
                SendAll(client, route.body.substr(at, 7));
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        }
        else
            SendAll(client, route.body);
    }
    shutdown(client, SHUT_WR);
    close(client);
}

} // namespace updatetest
