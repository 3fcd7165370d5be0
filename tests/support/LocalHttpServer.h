#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A small HTTP/1.1 server on 127.0.0.1 for tests, on a port of the system's choosing: it keeps
// every request it receives and answers each as scripted (a status, or no answer at all), one
// connection at a time, closing each after its answer. Nothing of it reaches beyond this machine.
class LocalHttpServer {
public:
    struct Answer {
        int status = 200;
        bool never = false;  // keep the connection open without answering
    };
    struct Request {
        std::string method, path, body;
        std::map<std::string, std::string> headers;  // names in lower case
    };

    LocalHttpServer();
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    int Port() const { return port; }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port); }

    // The answers to the next requests, in order; after them, the default answer.
    void Script(std::vector<Answer> answers);
    void SetDefault(Answer answer);

    std::vector<Request> Requests() const;
    // Waits until `count` requests have come, at most `timeout`.
    bool WaitForRequests(size_t count, std::chrono::milliseconds timeout) const;

    // A port on 127.0.0.1 that nothing listens on (taken from the system, then closed).
    static int ClosedPort();

private:
    void Serve();
    void Handle(int connection);
    Answer NextAnswer();

    int listener = -1;
    int stopPipe[2] = {-1, -1};
    int port = 0;
    std::vector<int> heldOpen;  // connections that get no answer
    mutable std::mutex mutex;
    mutable std::condition_variable arrived;
    std::deque<Answer> script;
    Answer fallback;
    std::vector<Request> requests;
    std::thread thread;
};
