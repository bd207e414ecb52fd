// quillon-cli capture over sites that refuse pages, ask for a person, want a slower pace or
// are reached through a proxy: a three-page search (auto mode) served on 127.0.0.1.

#include "CliRun.h"
#include "FixtureServer.h"
#include "JsonRows.h"
#include "LoopbackProxy.h"
#include "cli/Command.h"
#include "support/TemporaryFolder.h"

#include <QProcess>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <map>
#include <mutex>

namespace quillon::cli {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Rows = std::vector<std::vector<std::string>>;

const QString kTool = QStringLiteral(QUILLON_BINARY_DIR "/src/quillon-cli");

Rows sorted(const std::string& json) {
  Rows rows;
  EXPECT_TRUE(testing::parseJsonRows(json, rows)) << json;
  std::sort(rows.begin(), rows.end());
  return rows;
}

// The search resume-1, -2, -3; page 2 answers as `page2` says for its n-th request (from 1),
// or as the fixture when it gives nothing. Every request's time is noted.
class Search {
 public:
  using Page2 = std::function<bool(int request, httplib::Response&)>;

  explicit Search(Page2 page2 = {}) : m_page2(std::move(page2)) {
    server.routes().set_pre_routing_handler([this](const auto& request, auto& response) {
      int count = 0;
      {
        const std::lock_guard lock(m_mutex);
        m_times[request.path].push_back(Clock::now());
        count = static_cast<int>(m_times[request.path].size());
      }
      if (request.path == "/auto/resume-2.html" && m_page2 && m_page2(count, response)) {
        return httplib::Server::HandlerResponse::Handled;
      }
      return httplib::Server::HandlerResponse::Unhandled;
    });
    server.start();
  }
  std::string first() const { return server.url("/auto/resume-1.html"); }
  std::vector<Clock::time_point> times(const std::string& path) {
    const std::lock_guard lock(m_mutex);
    return m_times[path];
  }

  testing::FixtureServer server;

 private:
  Page2 m_page2;
  std::mutex m_mutex;
  std::map<std::string, std::vector<Clock::time_point>> m_times;
};

testing::CliRun capture(const Search& search, std::vector<std::string> more = {}) {
  std::vector<std::string> args{"capture", "--site", "auto", search.first()};
  args.insert(args.end(), more.begin(), more.end());
  return testing::runWith(args);
}

bool refuse(httplib::Response& response, int status) {
  response.status = status;
  response.set_header("Retry-After", "1");
  response.set_content("<html><body><h1>Too many requests</h1></body></html>", "text/html");
  return true;
}

TEST(PoliteCapture, APageRefusedOnceIsReadAfterTheWait) {
  Search undisturbed;
  const auto expected = capture(undisturbed);
  ASSERT_EQ(expected.status, kExitOk) << expected.err;

  Search search([](int request, httplib::Response& response) {
    return request == 1 && refuse(response, 429);
  });
  // The browser does not show the site's Retry-After: the run waits --refusal-wait.
  const auto run = capture(search, {"--refusal-wait", "0.2"});
  EXPECT_EQ(run.status, kExitOk) << run.err;
  EXPECT_EQ(sorted(run.out), sorted(expected.out));
  EXPECT_NE(run.err.find("page 2: the site asks to wait 0.2 s (HTTP 429)\n"), std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("stopped: no next page\n"), std::string::npos) << run.err;
  const auto page2 = search.times("/auto/resume-2.html");
  ASSERT_EQ(page2.size(), 2u);
  EXPECT_GE(page2[1] - page2[0], 200ms);
}

TEST(PoliteCapture, ThreeRefusalsEndTheRunKeepingItsRowsAndTheJournalResumesThere) {
  std::atomic<bool> refusing{true};
  Search search(
      [&](int, httplib::Response& response) { return refusing && refuse(response, 503); });
  quillon::testing::TemporaryFolder folder;
  const std::string journal = folder.file("refused.qjournal");
  const auto run = capture(search, {"--refusal-wait", "0", "--journal", journal});
  EXPECT_EQ(run.status, kExitFailure) << run.err;
  EXPECT_NE(run.err.find("stopped: the site refused page 2 (HTTP 503)\n"), std::string::npos)
      << run.err;
  EXPECT_EQ(search.times("/auto/resume-2.html").size(), 3u);
  EXPECT_EQ(sorted(run.out).size(), 2u);  // page 1's rows

  const auto summary = testing::runWith({"journal", journal});
  EXPECT_EQ(summary.out.find("run: ended"), std::string::npos) << summary.out;
  refusing = false;
  const auto resumed = testing::runWith({"capture", "--resume", journal});
  EXPECT_EQ(resumed.status, kExitOk) << resumed.err;
  EXPECT_NE(resumed.err.find("resuming at page 2"), std::string::npos) << resumed.err;
  EXPECT_EQ(sorted(resumed.out).size(), 6u);
  EXPECT_EQ(search.times("/auto/resume-1.html").size(), 1u);
}

TEST(PoliteCapture, APageThatAsksForAPersonEndsTheRunWithWhatWasRecognised) {
  Search search([](int, httplib::Response& response) {
    response.status = 403;
    response.set_content(
        "<html><head><title>Just a moment...</title></head><body><h1>Just a moment...</h1>"
        "<p>Checking your browser before accessing the site.</p></body></html>",
        "text/html");
    return true;
  });
  const auto run = capture(search);
  EXPECT_EQ(run.status, kExitFailure) << run.err;
  EXPECT_NE(run.err.find("stopped: page 2 asks to prove that a person is there (\"Just a "
                         "moment\")\n"),
            std::string::npos)
      << run.err;
  EXPECT_EQ(search.times("/auto/resume-2.html").size(), 1u);
  EXPECT_EQ(sorted(run.out).size(), 2u);
}

TEST(PoliteCapture, APageWithListingsAndACaptchaFooterIsReadNormally) {
  Search search([](int, httplib::Response& response) {
    // A contact form's widget (never fetched: the type is no script's) and its notice.
    response.set_content(
        R"(<html><head><script type="application/ld+json">)"
        R"({"@context":"https://schema.org","@type":"Dentist","name":"Clínica Sur",)"
        R"("telephone":"+34 954 000 777"}</script></head><body><h1>Dentistas</h1>)"
        R"(<footer>This site is protected by reCAPTCHA. Verify you are human to write to us.)"
        R"(<script type="text/plain" src="https://www.google.com/recaptcha/api.js"></script>)"
        R"(</footer></body></html>)",
        "text/html; charset=utf-8");
    return true;
  });
  const auto run = capture(search);
  EXPECT_EQ(run.status, kExitOk) << run.err;
  const Rows rows = sorted(run.out);
  EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [](const auto& row) {
    return row[0] == "Clínica Sur";
  })) << run.out;
  EXPECT_NE(run.err.find("stopped: no next page\n"), std::string::npos) << run.err;
}

TEST(PoliteCapture, ResultPagesAreAskedForNoSoonerThanTheDelay) {
  Search search;
  const auto run = capture(search, {"--delay", "0.3"});
  EXPECT_EQ(run.status, kExitOk) << run.err;
  const auto page2 = search.times("/auto/resume-2.html");
  const auto page3 = search.times("/auto/resume-3.html");
  ASSERT_EQ(page2.size(), 1u);
  ASSERT_EQ(page3.size(), 1u);
  EXPECT_GE(page3[0] - page2[0], 300ms);
  EXPECT_GE(page2[0] - search.times("/auto/resume-1.html")[0], 300ms);
  for (const char* bad : {"-1", "x", "3601", "nan"}) {
    EXPECT_EQ(capture(search, {"--delay", bad}).status, kExitUsage) << bad;
  }
  EXPECT_EQ(capture(search, {"--refusal-wait", "121"}).status, kExitUsage);
  EXPECT_EQ(capture(search, {"--proxy", "socks5://u:p@127.0.0.1:1080"}).status, kExitUsage);
}

// The tool as its own process: the proxy must be set before its browser's first load.
struct ToolRun {
  int status;
  std::string out;
  std::string err;
};

ToolRun runTool(const QStringList& args) {
  QProcess tool;
  tool.start(kTool, args);
  EXPECT_TRUE(tool.waitForFinished(120'000));
  return {tool.exitCode(), tool.readAllStandardOutput().toStdString(),
          tool.readAllStandardError().toStdString()};
}

TEST(PoliteCapture, PageLoadsAndLookupsGoThroughTheProxy) {
  // Names that resolve nowhere: only the proxy reaches them. The directory's pages and the
  // websites of its listings (the Canadian search with --find-emails) live on two servers.
  testing::FixtureServer directory;
  directory.start();
  httplib::Server websites;
  websites.set_keep_alive_max_count(1);
  websites.Get(R"(/.*)", [](const httplib::Request&, httplib::Response& response) {
    response.set_content(R"(<a href="mailto:hello@shop.example">Write</a>)", "text/html");
  });
  const int websitesPort = websites.bind_to_any_port("127.0.0.1");
  std::thread websitesThread([&] { websites.listen_after_bind(); });
  const std::string directoryPort = directory.url("").substr(directory.url("").rfind(':') + 1);
  testing::LoopbackProxy proxy([&](const std::string& host) {
    return host == "directory.quillon.test" ? std::stoi(directoryPort) : websitesPort;
  });

  const std::string first = "http://directory.quillon.test:" + directoryPort + "/ca/page1.html";
  const std::string proxyUrl = "http://anna:s3cret@127.0.0.1:" + std::to_string(proxy.port());
  const ToolRun run =
      runTool({QStringLiteral("capture"), QStringLiteral("--site"), QStringLiteral("ca"),
               QString::fromStdString(first), QStringLiteral("--find-emails"),
               QStringLiteral("--proxy"), QString::fromStdString(proxyUrl)});
  websites.stop();
  websitesThread.join();
  EXPECT_EQ(run.status, kExitOk) << run.err;
  const auto forwarded = proxy.forwarded();
  const auto seen = [&](const std::string& address) {
    return std::find(forwarded.begin(), forwarded.end(), address) != forwarded.end();
  };
  EXPECT_TRUE(seen(first));
  EXPECT_TRUE(seen("http://directory.quillon.test:" + directoryPort + "/ca/page3.html"));
  EXPECT_TRUE(seen("http://www.mapleleafbakery.ca/")) << forwarded.size();
  EXPECT_GE(proxy.refusedForLogin(), 1);  // the browser logs in when the proxy asks
  Rows rows;
  ASSERT_TRUE(testing::parseJsonRows(run.out, rows)) << run.out;
  std::map<std::string, std::string> emails;
  for (const auto& row : rows) emails[row[0]] = row[9];
  EXPECT_EQ(emails["Maple Leaf Bakery"], "hello@shop.example");
}

TEST(PoliteCapture, AProxyThatCannotBeReachedIsSaidAtTheFirstLoad) {
  // A port that was free a moment ago: nothing listens there.
  int port = 0;
  {
    testing::LoopbackProxy closed([](const std::string&) { return 0; });
    port = closed.port();
  }
  const ToolRun run =
      runTool({QStringLiteral("capture"), QStringLiteral("--site"), QStringLiteral("ca"),
               QStringLiteral("http://directory.quillon.test/ca/page1.html"),
               QStringLiteral("--proxy"), QStringLiteral("http://127.0.0.1:%1").arg(port)});
  EXPECT_EQ(run.status, kExitFailure);
  EXPECT_NE(run.err.find("the proxy 127.0.0.1:" + std::to_string(port) + " refused the connection"),
            std::string::npos)
      << run.err;
}

}  // namespace
}  // namespace quillon::cli
