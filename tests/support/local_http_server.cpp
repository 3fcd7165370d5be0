// The tests' local HTTP server as a process, for the end-to-end sessions of the real binary:
// listens on 127.0.0.1, writes its port to PORT_FILE, answers every request with STATUS (200
// unless given) and appends each request's body as one line to BODIES_FILE. Runs until killed.
//
//   local_http_server PORT_FILE BODIES_FILE [STATUS]
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "LocalHttpServer.h"

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    LocalHttpServer server;
    if (argc > 3) server.SetDefault({std::atoi(argv[3])});
    {
        std::ofstream port(std::string(argv[1]) + ".tmp");
        port << server.Port() << "\n";
    }
    std::rename((std::string(argv[1]) + ".tmp").c_str(), argv[1]);
    for (size_t written = 0;; std::this_thread::sleep_for(std::chrono::milliseconds(5))) {
        auto requests = server.Requests();
        if (requests.size() == written) continue;
        std::ofstream bodies(argv[2], std::ios::app);
        for (; written < requests.size(); ++written) bodies << requests[written].body << "\n";
    }
}
