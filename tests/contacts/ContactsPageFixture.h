/*
 * Builds a portal, a shell store on the portal's API and a page on top of both, then lets a test
 * drive and inspect them. setUp comes first, then open, which creates the page; model, grid, toast
 * and find go through the page pointer unchecked, so they need it open. Replies meant for the
 * first load have to be set with serveContacts before open. closePage drops the page alone, so
 * open can follow it on the same portal.
 */
#pragma once

// The contacts page on the in-process demo portal, signed in, with the
// portal's standing clock, and small helpers to drive it by object name.

#include "pages/contacts/ContactGridView.h"
#include "pages/contacts/ContactListModel.h"
#include "pages/contacts/ContactsModel.h"
#include "pages/contacts/ContactsView.h"
#include "shell/ShellStore.h"
#include "support/SignedInPortal.h"
#include "ui/kit/ConfirmDialogs.h"
#include "ui/kit/FileDialogs.h"
#include "ui/kit/ToastOverlay.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLocale>
#include <QTest>

#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

class ContactsPageFixture
{
public:
    void setUp()
    {
        m_portal = std::make_unique<SignedInPortal>();
        QVERIFY(m_portal->isListening());
        m_unauthorized = 0;
        m_portal->api().onUnauthorized = [this] { ++m_unauthorized; };
        m_shell = std::make_unique<ShellStore>(m_portal->api());
    }

    void tearDown()
    {
        // Users go before what they use: the page holds raw pointers to the shell and the API, and
        // the shell was built on the API that belongs to the portal.
        m_page.reset();
        m_shell.reset();
        m_portal.reset();
        // These handlers and the default locale are process-wide, so without a reset they would
        // carry over into the next test.
        ConfirmDialogs::setHandler({});
        FileDialogs::setOpenHandler({});
        QLocale::setDefault(QLocale::c());
    }

    // Builds and shows the page; waits for its first load unless told not to.
    ContactsView* open(bool waitForLoad = true)
    {
        AuthUser user;
        user.id = 7;
        user.name = u"Ann Lee"_s;
        m_page = std::make_unique<ContactsView>(PageContext{nullptr, m_shell.get(), &m_portal->api(), nullptr, user});
        // The clock reads m_portal at each call, so the page must not outlive the portal.
        m_page->model()->setClock([this] { return m_portal->now(); });
        m_page->resize(1300, 1000);
        m_page->show();
        if (waitForLoad) {
            // qWaitFor keeps the event loop running while the reply arrives. A timeout only warns,
            // and the page is returned still loading.
            if (!QTest::qWaitFor([this] { return !m_page->model()->isLoading(); }, PellixTest::patienceMs))
                qWarning("the first load did not end");
        }
        return m_page.get();
    }

    void closePage() { m_page.reset(); }

    SignedInPortal& portal() { return *m_portal; }
    DemoPortal& demo() { return m_portal->demo(); }
    ContactsView* page() const { return m_page.get(); }
    ContactsModel* model() const { return m_page->model(); }
    ContactGridView* grid() const { return m_page->grid(); }
    int unauthorized() const { return m_unauthorized; }

    std::optional<ToastMessage> toast() const { return m_page->toastOverlay()->toast(); }

    template<class T = QWidget>
    T* find(const QString& name) const
    {
        return m_page->findChild<T*>(name);
    }

    // The numbers the grid shows, top to bottom.
    QStringList shownNumbers() const
    {
        QStringList numbers;
        const ContactListModel* rows = model()->shownContacts();
        for (int row = 0; row < rows->rowCount(); ++row)
            numbers.append(rows->contactAt(row).phoneNumber);
        return numbers;
    }

    void clickDelete(int row) const
    {
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, grid()->deleteButtonRect(row).center());
    }

    // Every GET "contacts" from now on answers with these numbers (ids from 1).
    void serveContacts(const QStringList& numbers, const QDateTime& createdAt = {})
    {
        QJsonArray list;
        // Raised before use, so two numbers get ids 1 and 2.
        qint64 id = 0;
        for (const QString& number : numbers) {
            QJsonObject item{{"id", ++id}, {"phone_number", number}};
            // The default date is invalid, which leaves the field out of each item altogether.
            if (createdAt.isValid())
                item.insert("created_at", createdAt.toString(u"yyyy-MM-dd HH:mm:ss"_s));
            list.append(item);
        }
        demo().overrideReply(u"GET"_s, u"contacts"_s, 200, list);
    }

    int requests(QStringView method, QStringView path) const { return m_portal->requestCount(method, path); }

private:
    std::unique_ptr<SignedInPortal> m_portal;
    std::unique_ptr<ShellStore> m_shell;
    std::unique_ptr<ContactsView> m_page;
    int m_unauthorized = 0;
};
