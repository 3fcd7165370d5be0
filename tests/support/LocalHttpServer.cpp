#include "LocalHttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace {

// A request that sends nothing for this long is dropped (a client killed half way).
constexpr int READ_TIMEOUT_MS = 3000;

int Listen(int& port) {
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) throw std::runtime_error("LocalHttpServer: no socket");
    int yes = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd, 16) != 0) {
        close(fd);
        throw std::runtime_error("LocalHttpServer: cannot listen on 127.0.0.1");
    }
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return fd;
}

const char* Reason(int status) {
    switch (status) {
        case 200: return "OK";
        case 400: return "Bad Request";
        case 401: return "Unauthorized";
        case 408: return "Request Timeout";
        case 429: return "Too Many Requests";
        case 500: return "Internal Server Error";
        case 503: return "Service Unavailable";
        default: return "Status";
    }
}

// Reads until `text` holds `wanted` bytes or the peer goes quiet or away.
bool ReadUntil(int fd, std::string& text, size_t wanted) {
    char buffer[8192];
    while (text.size() < wanted) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, READ_TIMEOUT_MS) <= 0) return false;
        ssize_t count = read(fd, buffer, sizeof buffer);
        if (count <= 0) return false;
        text.append(buffer, static_cast<size_t>(count));
    }
    return true;
}

}  // namespace

LocalHttpServer::LocalHttpServer() {
    listener = Listen(port);
    if (pipe2(stopPipe, O_CLOEXEC) != 0) throw std::runtime_error("LocalHttpServer: no pipe");
    thread = std::thread([this] { Serve(); });
}

LocalHttpServer::~LocalHttpServer() {
    char stop = 's';
    (void)!write(stopPipe[1], &stop, 1);
    thread.join();
    for (int fd : heldOpen) close(fd);
    close(listener);
    close(stopPipe[0]);
    close(stopPipe[1]);
}

int LocalHttpServer::ClosedPort() {
    int port = 0;
    close(Listen(port));
    return port;
}

void LocalHttpServer::Script(std::vector<Answer> answers) {
    std::lock_guard lock(mutex);
    script.assign(answers.begin(), answers.end());
}

void LocalHttpServer::SetDefault(Answer answer) {
    std::lock_guard lock(mutex);
    fallback = answer;
}

std::vector<LocalHttpServer::Request> LocalHttpServer::Requests() const {
    std::lock_guard lock(mutex);
    return requests;
}

bool LocalHttpServer::WaitForRequests(size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex);
    return arrived.wait_for(lock, timeout, [&] { return requests.size() >= count; });
}

LocalHttpServer::Answer LocalHttpServer::NextAnswer() {
    if (script.empty()) return fallback;
    Answer next = script.front();
    script.pop_front();
    return next;
}

void LocalHttpServer::Serve() {
    for (;;) {
        pollfd waits[2] = {{listener, POLLIN, 0}, {stopPipe[0], POLLIN, 0}};
        if (poll(waits, 2, -1) < 0) continue;
        if (waits[1].revents) return;
        int connection = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection >= 0) Handle(connection);
    }
}

void LocalHttpServer::Handle(int connection) {
    std::string text;
    size_t headerEnd = std::string::npos;
    while ((headerEnd = text.find("\r\n\r\n")) == std::string::npos)
        if (!ReadUntil(connection, text, text.size() + 1)) return (void)close(connection);
    Request request;
    std::string head = text.substr(0, headerEnd);
    size_t lineEnd = head.find("\r\n");
    std::string first = head.substr(0, lineEnd);
    request.method = first.substr(0, first.find(' '));
    request.path = first.substr(request.method.size() + 1, first.rfind(' ') - request.method.size() - 1);
    for (size_t at = lineEnd; at != std::string::npos && at < head.size();) {
        size_t start = at + 2, end = head.find("\r\n", start);
        std::string line = head.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (size_t colon = line.find(':'); colon != std::string::npos) {
            std::string name = line.substr(0, colon);
            std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
            request.headers[name] = line.substr(line.find_first_not_of(' ', colon + 1));
        }
        at = end;
    }
    size_t length = request.headers.count("content-length") ? std::stoul(request.headers["content-length"]) : 0;
    if (request.headers.count("expect")) {
        static const char proceed[] = "HTTP/1.1 100 Continue\r\n\r\n";
        (void)!write(connection, proceed, sizeof proceed - 1);
    }
    if (!ReadUntil(connection, text, headerEnd + 4 + length)) return (void)close(connection);
    request.body = text.substr(headerEnd + 4, length);

    Answer answer;
    {
        std::lock_guard lock(mutex);
        answer = NextAnswer();
        requests.push_back(std::move(request));
    }
    arrived.notify_all();
    if (answer.never) {
        heldOpen.push_back(connection);
        return;
    }
    std::string body = answer.status < 300 ? "{\"status\":1}" : "{\"error\":\"scripted\"}";
    std::string reply = "HTTP/1.1 " + std::to_string(answer.status) + " " + Reason(answer.status) +
                        "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
                        "\r\nConnection: close\r\n\r\n" + body;
    (void)!write(connection, reply.data(), reply.size());
    close(connection);
}
