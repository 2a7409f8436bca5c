#pragma once
// Calls from the game to the application that hosts it. On a phone the host is a separate
// runtime whose static methods are looked up by class path, name and signature; on the desktop
// the program is its own host and answers a few of those methods itself. A method the host does
// not offer is a result (NotFound), never an error.

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class RankingStore;

enum class HostCallResult { Called, NotFound };

class HostBridge {
public:
    virtual ~HostBridge() = default;

    // Calls the static method `method` of signature `signature` (for example "(I)V") on the host
    // class `classPath` with one int argument.
    virtual HostCallResult callStatic(std::string_view classPath, std::string_view method,
                                      std::string_view signature, int argument) = 0;
    // The same for methods without argument ("()V").
    virtual HostCallResult callStatic(std::string_view classPath, std::string_view method,
                                      std::string_view signature) = 0;

    // The same for methods whose arguments are one text and then ints
    // ("(Ljava/lang/String;II)V"). A host without such methods finds none.
    virtual HostCallResult callStatic(std::string_view classPath, std::string_view method,
                                      std::string_view signature, std::string_view text,
                                      std::span<const int> arguments);

    // The bridge the game calls; the desktop bridge until another one is installed.
    static HostBridge& shared();
    // nullptr puts back a fresh desktop bridge.
    static void setShared(std::unique_ptr<HostBridge> bridge);
    // The desktop bridge when that is the one installed, else nullptr.
    static class DesktopHostBridge* desktop();
};

// The desktop host. It offers, on the host class kHostClass:
//   "exitGame" "(I)V"           asks the program to end (see exitRequested);
//   "OnSendTencent", "OnSendTencentAuth", "OnSendWX", "OnSendSina" "(I)V"
//                               share requests: there is no share channel here, they are logged;
//   "onPause", "onResume", "moreGame" "()V"   logged;
//   "submitScore" "(Ljava/lang/String;II)V"   (name, tab, score) keeps the name's best score of
//                               the tab in the ranking file (RankingStore);
//   "requestRanking" "(Ljava/lang/String;I)V" (name, tab) answers at once through the entry
//                               point ..._rankingText with the tab's ranking text.
// Every call that is found is also kept in calls() ("exitGame(I)V 4999999") for tests.
class DesktopHostBridge : public HostBridge {
public:
    DesktopHostBridge();
    ~DesktopHostBridge() override;
    using HostBridge::callStatic;
    HostCallResult callStatic(std::string_view classPath, std::string_view method,
                              std::string_view signature, int argument) override;
    HostCallResult callStatic(std::string_view classPath, std::string_view method,
                              std::string_view signature) override;

    // "exitGame" does not end the process where it is called: the game saves the profile right
    // after the call, within the same frame. The host loop reads this flag after the frame (and
    // the exit handler, when set, is told at once so it can stop the loop after the frame).
    bool exitRequested() const { return m_exitRequested; }
    void clearExitRequest() { m_exitRequested = false; }
    void setExitHandler(std::function<void()> handler) { m_exitHandler = std::move(handler); }

    HostCallResult callStatic(std::string_view classPath, std::string_view method,
                              std::string_view signature, std::string_view text,
                              std::span<const int> arguments) override;

    // The ranking file the host keeps: a SQLite file (":memory:" keeps it in memory), opened on
    // the first ranking call. Until one is set the rankings live in memory.
    void setRankingFile(std::string path);
    RankingStore& ranking();

    const std::vector<std::string>& calls() const { return m_calls; }

private:
    HostCallResult record(std::string line);

    bool m_exitRequested = false;
    std::function<void()> m_exitHandler;
    std::vector<std::string> m_calls;
    std::string m_rankingPath = ":memory:";
    std::unique_ptr<RankingStore> m_ranking;
};

// The host class the game's bridge calls and whose native methods HostEntryPoints.h exports.
inline constexpr std::string_view kHostClass = "com/wexlin/qorvaden/service/PayService";

}  // namespace engine
