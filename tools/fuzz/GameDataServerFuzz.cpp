// Fuzzes the game-data server's request handling without sockets. The first byte picks the way
// in: raw bytes as they would arrive on a connection (framing, then cpp-httplib, then the
// protocol), the rest as the body of a well-framed POST, the rest as a body for Handle alone,
// or the rest framed prefix by prefix as the front reads a connection. Every reply must carry a
// status, a protocol reply must be a JSON string, and a frame once complete or refused must
// stay so as more bytes arrive.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "ConnectionFront.h"
#include "GameDataServer.h"
#include "RequestFrame.h"

namespace {
GameDataServer& Server() {
    static std::unique_ptr<GameDataServer> server = [] {
        GameDataServer::Options options;
        options.dbPath = ":memory:";
        options.appKey = "ABCDEF";
        options.maxBodyBytes = 4096;
        options.ratePerSecond = 0;
        options.isQuiet = true;
        auto created = std::make_unique<GameDataServer>(options);
        std::string error;
        if (!created->Open(error)) std::abort();
        return created;
    }();
    return *server;
}

void Check(bool condition) {
    if (!condition) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // A fresh in-memory store now and then, so the stored names do not grow without end.
    static size_t inputCount = 0;
    std::string error;
    if (++inputCount % 100000 == 0 && !Server().Open(error)) std::abort();
    const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 4) {
        case 0: Check(ConnectionFront::ReplyStatus(Server().HandleRequest(rest, "192.0.2.1")) != 0); break;
        case 1: {
            const std::string request =
                "POST /gamedata?dnl=7 HTTP/1.1\r\nHost: x\r\nContent-Length: " + std::to_string(rest.size()) +
                "\r\n\r\n" + rest;
            Check(ConnectionFront::ReplyStatus(Server().HandleRequest(request, "192.0.2.1")) != 0);
            break;
        }
        case 2: {
            RequestFrame settled;
            for (size_t length = 0; length <= rest.size(); ++length) {
                const RequestFrame frame = RequestFrame::Read(std::string_view(rest).substr(0, length), 512, 1024);
                if (settled.state != RequestFrame::State::Incomplete) {
                    Check(frame.state == settled.state && frame.refusalStatus == settled.refusalStatus &&
                          frame.totalBytes == settled.totalBytes);
                } else if (frame.state != RequestFrame::State::Incomplete) {
                    settled = frame;
                }
            }
            break;
        }
        default: {
            const GameDataServer::Reply reply = Server().Handle(rest);
            Check(reply.status >= 200 && reply.status < 600);
            Check(nlohmann::json::parse(reply.text, nullptr, false).is_string());
            break;
        }
    }
    return 0;
}
