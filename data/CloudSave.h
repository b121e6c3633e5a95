#pragma once
// The game-data server protocol: one HTTP POST per request to "<endpoint>?dnl=<local seconds>"
// with a compact JSON body, in this member order:
//     store {"appkey": ..., "username": ..., "order": 0, "data": <Base64 record text>}
//     fetch {"appkey": ..., "username": ..., "order": 1}
// A fetch reply, with every double quote removed, is the stored text or "error" (nothing
// stored). The two request routines are sequences that the data manager runs; each waits at
// most 5 s of game time for its answer. A request that has not finished by then is cancelled
// and handled as failed. The server address and key are the settings "GameDataServerUrl" and
// "GameDataAppKey"; neither the key nor a body is logged.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Sequence.h"

class CloudSave {
public:
    using VoidCallback = std::function<void()>;
    // Receives the fetched record's bytes.
    using ByteCallback = std::function<void(const std::string& bytes)>;

    static constexpr float kWaitSeconds = 5;

    static std::string GetServerUrl();  // setting "GameDataServerUrl"
    static std::string GetAppKey();     // setting "GameDataAppKey"
    // The name the server keeps this player's record under: on an Android or iOS phone the id of
    // the signed-in platform user (nullopt when nobody is signed in), on the desktop the local
    // profile's own player id (nullopt without one). Never the device's unique identifier, which
    // every analytics document carries.
    static std::optional<std::string> GetUserName();
    // Desktop builds once kept the record under the device's unique identifier. Until that old
    // record is retired (kLegacyRetiredKey), a fetch that finds nothing under GetUserName() looks
    // under this name; the first store under the new name then overwrites the old record with
    // kRetiredText (read back as "nothing stored"). nullopt on phones and once retired.
    static std::optional<std::string> GetLegacyUserName();
    static constexpr const char* kLegacyRetiredKey = "GameData_LegacyNameRetired";
    static constexpr const char* kRetiredText = "error";
    static void SetLegacyUserNameRetired();

    // endpoint + "?dnl=" + the local clock's seconds (0 to 59, no padding).
    static std::string BuildRequestUrl(const std::string& endpoint);
    static std::string BuildStoreBody(const std::string& appKey, const std::string& userName,
                                      const std::string& gameData);
    static std::string BuildFetchBody(const std::string& appKey, const std::string& userName);
    // The reply text with every double-quote character removed.
    static std::string RemoveQuotes(const std::string& reply);

    // Store: logs "Save Success" and calls success, or logs the error and calls failed.
    // Either callback may be empty.
    static Sequence AsyncProtocol(std::string hostname, std::string appKey, std::string userName, std::string gameData,
                                  VoidCallback successCallback, VoidCallback failedCallback);
    // Fetch for GetUserName(): on a stored record calls success with its bytes and logs
    // "Data Load Success"; on "error" logs "Not Found Data" and calls failed; on a failed
    // request logs "Load Failed : <error>" and calls failed. A reply that is not the Base64 text
    // of a player record is logged and handled as failed, so it never reaches success. With a
    // notFoundCallback, "error" (the server holds nothing) calls it instead of failed.
    static Sequence LoadAsyncProtocol(std::string hostname, std::string appKey, ByteCallback successCallback,
                                      VoidCallback failedCallback, VoidCallback notFoundCallback = {});
};
