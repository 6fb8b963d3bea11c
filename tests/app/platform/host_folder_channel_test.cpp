// The folder channel as the App calls it over the host: what it sends and how it reads
// each kind of answer.
#include "app/platform/host_folder_channel.h"

#include <gtest/gtest.h>

#include <QMainWindow>

#include <map>

#include "app/host.h"
#include "core/platform/platform_error.h"

namespace morvane {
namespace {

// Keeps handlers by channel name; invoke runs them at once on the caller's thread and hands back
// their reply unchanged.
class FakeHost : public Host {
 public:
  QMainWindow& mainWindow() override { return window_; }
  void installChannel(const std::string& channel, ChannelHandler handler) override {
    channels_[channel] = std::move(handler);
  }
  void removeChannel(const std::string& channel) override { channels_.erase(channel); }
  ChannelReply invoke(const std::string& channel, const std::string& method,
                      const ChannelValue& argument) override {
    const auto found = channels_.find(channel);
    // A channel never installed, or removed again, answers NotImplemented instead of throwing
    // here, so the exception a test sees comes from HostFolderChannel.
    if (found == channels_.end()) return NotImplemented{};
    return found->second(method, argument);
  }

 private:
  // A real widget, so a QApplication must exist before a FakeHost is built.
  QMainWindow window_;
  std::map<std::string, ChannelHandler> channels_;
};

TEST(HostFolderChannel, SendsTheCallsOfTheFolderAccessChannel) {
  FakeHost host;
  std::vector<std::pair<std::string, ChannelValue>> calls;
  // Records each call, then answers with the kind of value its caller reads: bytes for bookmark, a
  // path string for open.
  host.installChannel("billing/folder_access",
                      [&](const std::string& method, const ChannelValue& argument) -> ChannelReply {
                        calls.emplace_back(method, argument);
                        if (method == "bookmark") return ChannelValue(ChannelBytes{'M', 'V'});
                        return ChannelValue("/data/backups");
                      });
  HostFolderChannel channel(host);
  EXPECT_EQ(channel.bookmark("/data/backups"), (BookmarkBytes{'M', 'V'}));
  EXPECT_EQ(channel.open(BookmarkBytes{'M', 'V'}), "/data/backups");
  // Stops the test on a wrong count, since the lines below index calls directly.
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0], (std::pair<std::string, ChannelValue>{"bookmark", "/data/backups"}));
  EXPECT_EQ(calls[1],
            (std::pair<std::string, ChannelValue>{"open", ChannelValue(ChannelBytes{'M', 'V'})}));
}

TEST(HostFolderChannel, NullAnswersNothingAndEveryOtherFailureThrows) {
  struct Case {
    const char* name;
    // With a reply the handler returns it for both methods; without one, invoke finds no entry and
    // the fake host itself answers.
    std::optional<ChannelReply> reply;  // nullopt: no channel installed
    bool throws;
  };
  const Case cases[] = {
      {"null", ChannelReply(ChannelValue{}), false},
      {"error answer", ChannelReply(ChannelError{"io", "disk gone"}), true},
      {"not implemented", ChannelReply(NotImplemented{}), true},
      {"no channel", std::nullopt, true},
      {"wrong kind of value", ChannelReply(ChannelValue(std::int64_t{7})), true},
  };
  for (const Case& c : cases) {
    // A new host per case keeps the previous case's handler from answering, which the case with no
    // channel depends on.
    FakeHost host;
    if (c.reply) {
      // Capturing c by reference holds because cases outlives the host of each round.
      host.installChannel("billing/folder_access",
                          [&c](const std::string&, const ChannelValue&) { return *c.reply; });
    }
    HostFolderChannel channel(host);
    // Both calls get the same reply: the integer 7 is neither bytes nor text, so it fails bookmark
    // and open alike, while null is a valid answer and gives an empty optional.
    if (c.throws) {
      EXPECT_THROW(channel.bookmark("/data"), FolderChannelError) << c.name;
      EXPECT_THROW(channel.open(BookmarkBytes{1}), FolderChannelError) << c.name;
    } else {
      EXPECT_EQ(channel.bookmark("/data"), std::nullopt) << c.name;
      EXPECT_EQ(channel.open(BookmarkBytes{1}), std::nullopt) << c.name;
    }
  }
}

}  // namespace
}  // namespace morvane
