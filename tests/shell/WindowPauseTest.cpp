// The window on a page that asks for a person: the run waits, the hint panel says what to do,
// Continue reads the page then shown and Stop ends the run; and the Options of politeness.

#include "WindowFixture.h"
#include "capture/CaptureController.h"
#include "shell/StatusBar.h"
#include "webfetch/TWebData.h"

#include <QDoubleSpinBox>
#include <QLineEdit>

namespace quillon::shell {
namespace {

using testing::WindowFixture;

const QString kCheckHint = QStringLiteral(
    "The site asks for a check on this page. Pass it in the page, then press Continue.");

std::shared_ptr<quillon::testing::FakeDocument> listingPage(std::u16string name,
                                                            std::u16string next = {}) {
  auto doc = std::make_shared<quillon::testing::FakeDocument>();
  doc->add(quillon::testing::classed(u"listingTitle", std::move(name)));
  doc->add(quillon::testing::classed(u"phoneNumber", u"416-555-0100"));
  if (!next.empty()) doc->add(quillon::testing::anchor(u"n", u"Next &gt;", std::move(next)));
  return doc;
}

class WindowPause : public WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    browser.location = u"http://ca/1";
    browser.document = listingPage(u"Page One", u"http://ca/2");
    browser.onNavigate = [this](std::u16string_view) {
      auto check = std::make_shared<quillon::testing::FakeDocument>();
      quillon::testing::FakeElement body;
      body.tag = u"BODY";
      body.text = u"Verify you are human";
      check->add(body);
      browser.httpStatus = 403;
      browser.document = check;
    };
  }
  QString hint() const { return window->statusPanels().panelText(StatusBar::kHintPanel); }

  // Runs `during` once the run waits for the user, then Capture Canada's run to its end.
  void captureWith(std::function<void()> during) {
    bool done = false;
    std::function<void()> poll = [&, during] {
      if (!window->captureController().waitingForPerson()) {
        QTimer::singleShot(10, window.get(), poll);
        return;
      }
      seenWhilePaused = {!button("btnContinue").isHidden(), !button("btnStop").isHidden(),
                         hint() == kCheckHint};
      during();
      done = true;
    };
    QTimer::singleShot(10, window.get(), poll);
    button("btncanada").click();
    EXPECT_TRUE(done);
  }

  std::array<bool, 3> seenWhilePaused{};
};

TEST_F(WindowPause, ContinueReadsThePageShownAfterTheCheckAndGoesOn) {
  showWindow();
  captureWith([this] {
    browser.httpStatus = 200;
    browser.document = listingPage(u"Page Two");
    button("btnContinue").click();
  });
  EXPECT_EQ(seenWhilePaused, (std::array<bool, 3>{true, true, true}));
  EXPECT_EQ(window->table().Count(), 2);
  EXPECT_TRUE(button("btnContinue").isHidden());
  EXPECT_TRUE(button("btnStop").isHidden());
  EXPECT_EQ(hint(), QStringLiteral("Capture ended: no next page"));
  EXPECT_TRUE(dialogs.errors.empty());
}

TEST_F(WindowPause, StopEndsTheWaitingRunKeepingItsRows) {
  showWindow();
  captureWith([this] { button("btnStop").click(); });
  EXPECT_EQ(seenWhilePaused, (std::array<bool, 3>{true, true, true}));
  EXPECT_EQ(window->table().Count(), 1);
  EXPECT_TRUE(button("btnContinue").isHidden());
  EXPECT_EQ(hint(), QStringLiteral("Capture ended: Stop"));
  EXPECT_EQ(button("btnStop").text(), QStringLiteral("Stop Capture!"));
}

TEST_F(WindowPause, TheProxyFieldSaysWhatIsWrongAndSetsTheFetchesProxy) {
  window->proxyField().setText(QStringLiteral("proxy.example:3128"));
  window->proxyEntered();
  EXPECT_EQ(hint(), QStringLiteral("the proxy proxy.example:3128 is neither http://HOST:PORT nor "
                                   "socks5://HOST:PORT"));
  EXPECT_EQ(window->webData().proxy(), "");
  window->proxyField().setText(QStringLiteral("http://anna:s3cret@127.0.0.1:3128"));
  window->proxyEntered();
  EXPECT_EQ(hint(), QStringLiteral("Pages and fetches go through the proxy 127.0.0.1:3128"));
  EXPECT_EQ(window->webData().proxy(), "http://anna:s3cret@127.0.0.1:3128");
  window->proxyField().clear();
  window->proxyEntered();
  EXPECT_EQ(window->webData().proxy(), "");
}

TEST_F(WindowPause, TheWaitBetweenPagesHoldsTheNextRequestBack) {
  window->delayBox().setValue(0.3);
  browser.onNavigate = [this](std::u16string_view) { browser.document = listingPage(u"Two"); };
  const auto start = std::chrono::steady_clock::now();
  button("btncanada").click();
  EXPECT_EQ(browser.navigations.back(), u"http://ca/2");
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));
  EXPECT_EQ(window->table().Count(), 2) << hint().toStdString();
}

}  // namespace
}  // namespace quillon::shell
