// The one rule for the checkout address of both card payments.
#include "shell/PaymentPage.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Puts each address through the bare check and through the building of the payment page, so the
// two cannot come to disagree about what is usable.
class tst_paymentpage : public QObject
{
    Q_OBJECT

private slots:
    void checkoutAddresses_data();
    void checkoutAddresses();
};

void tst_paymentpage::checkoutAddresses_data()
{
    QTest::addColumn<QString>("checkoutUrl");
    QTest::addColumn<bool>("usable");

    QTest::newRow("https") << u"https://sandbox.payhere.example/pay/checkout"_s << true;
    QTest::newRow("http on loopback (the demo portal)") << u"http://127.0.0.1:8787/demo/payhere/checkout"_s << true;
    QTest::newRow("http on localhost") << u"http://localhost:8787/checkout"_s << true;
    // The scheme is the same as in the two rows above and only the host differs: plain http passes
    // for the machine itself and nowhere else.
    QTest::newRow("http elsewhere") << u"http://payhere.example/pay/checkout"_s << false;
    QTest::newRow("javascript") << u"javascript:alert(1)"_s << false;
    QTest::newRow("file") << u"file:///etc/passwd"_s << false;
    QTest::newRow("data") << u"data:text/html,<form>"_s << false;
    QTest::newRow("relative") << u"/pay/checkout"_s << false;
    QTest::newRow("empty") << u""_s << false;
}

void tst_paymentpage::checkoutAddresses()
{
    QFETCH(QString, checkoutUrl);
    QFETCH(bool, usable);

    QCOMPARE(isUsableCheckoutUrl(checkoutUrl), usable);
    RechargeCheckout checkout;
    checkout.checkoutUrl = checkoutUrl;
    // With a form field present, the address is all that differs between the rows.
    checkout.fields.insert(u"order_id"_s, FlexibleString{u"SID1"_s});
    QCOMPARE(paymentPageUrl(checkout).has_value(), usable);
}

// No window is opened, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(tst_paymentpage)
#include "tst_paymentpage.moc"
