#include "WidgetBenchMain.h"
#include "pages/admin/LoadedUsers.h"
#include "pages/admin/UserGrid.h"
#include "pages/groups/GroupCardGrid.h"
#include "pages/groups/LoadedGroups.h"
#include "pages/sender_ids/LoadedSenderIds.h"
#include "pages/sender_ids/SenderIdGrid.h"

#include <QScrollArea>

#include <benchmark/benchmark.h>

// The groups, sender IDs and sub-users pages filter their whole list on every
// keystroke in the search box and every filter chip, then show the cards in
// view. A reseller keeps them by the thousand; the client's reply limits are
// sized for a million of each. Every keystroke must fit in a frame (16 ms).

namespace {

const QStringList keystrokes{QStringLiteral("c"), QStringLiteral("cu"), QStringLiteral("cus"),
                             QStringLiteral("4"), QStringLiteral("42"), QStringLiteral("421")};

// Every other keystroke clears the box: the whole list comes back.
QString keystroke(qsizetype& i)
{
    const QString search = i % 2 ? keystrokes[(i / 2) % keystrokes.size()] : QString();
    ++i;
    return search;
}

const QDateTime created(QDate(2024, 9, 1), QTime(9, 0));

LoadedGroups manyGroups(int count)
{
    static const char* names[] = {"Customers", "Loyalty members", "Colombo outlet", "Newsletter", "Suppliers"};
    QList<ContactGroup> groups;
    groups.reserve(count);
    for (int i = 0; i < count; ++i) {
        ContactGroup group;
        group.id = i + 1;
        group.name = QStringLiteral("%1 %2").arg(QLatin1String(names[i % 5])).arg(i + 1);
        group.status = QStringLiteral("Active");
        group.count = 1 + i % 900;
        group.createdAt = created.addSecs(i);
        groups.append(std::move(group));
    }
    return LoadedGroups::of(std::move(groups));
}

LoadedSenderIds manySenderIds(int count)
{
    static const char* statuses[] = {"active", "active", "pending", "rejected", "suspended"};
    QList<SenderIdItem> items;
    items.reserve(count);
    for (int i = 0; i < count; ++i) {
        SenderIdItem item;
        item.id = i + 1;
        item.senderId = QStringLiteral("CUS%1").arg(i + 1);
        item.type = QLatin1String(i % 3 ? "Transactional" : "Promotional");
        item.description = QStringLiteral("Order updates of outlet %1").arg(i % 400);
        item.status = QLatin1String(statuses[i % 5]);
        item.createdAt = created.addSecs(i);
        items.append(std::move(item));
    }
    return LoadedSenderIds::of(std::move(items));
}

LoadedUsers manyUsers(int count)
{
    QList<SystemUser> users;
    users.reserve(count);
    for (int i = 0; i < count; ++i) {
        SystemUser user;
        user.id = i + 1;
        user.name = QStringLiteral("Customer Care %1").arg(i + 1);
        user.username = QStringLiteral("care%1").arg(i + 1);
        user.email = QStringLiteral("care%1@example.lk").arg(i + 1);
        user.phone = QStringLiteral("077%1").arg(i, 7, 10, QLatin1Char('0'));
        user.status = QLatin1String(i % 7 ? "Active" : "Inactive");
        user.createdAt = created.addSecs(i);
        users.append(std::move(user));
    }
    return LoadedUsers::of(std::move(users));
}

// The grid in its page, a window of 1100 × 800 that scrolls it.
template<class Grid>
struct Page
{
    QScrollArea page;
    Grid* grid = new Grid;

    Page()
    {
        page.setWidgetResizable(true);
        page.setWidget(grid);
        page.resize(1100, 800);
        page.show();
        QCoreApplication::processEvents();
    }

    // What the window does after a change: lay out, make the tiles in view,
    // paint the whole window once (into its backing store, as on screen),
    // and delete the tiles it dropped (which the event loop does, and
    // processEvents() outside one does not).
    void show()
    {
        page.update();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

} // namespace

// The filters alone: the positions of the records a keystroke shows.
static void BM_ListFilters(benchmark::State& state)
{
    const int count = int(state.range(1));
    qsizetype i = 0;
    switch (state.range(0)) {
    case 0: {
        const LoadedGroups loaded = manyGroups(count);
        for (auto _ : state)
            benchmark::DoNotOptimize(loaded.shownRows(keystroke(i)));
        break;
    }
    case 1: {
        const LoadedSenderIds loaded = manySenderIds(count);
        SenderIdFilter filter;
        for (auto _ : state) {
            filter.search = keystroke(i);
            benchmark::DoNotOptimize(loaded.shownRows(filter));
        }
        break;
    }
    default: {
        const LoadedUsers loaded = manyUsers(count);
        for (auto _ : state)
            benchmark::DoNotOptimize(loaded.shownRows(keystroke(i)));
    }
    }
}
BENCHMARK(BM_ListFilters)
    ->Args({0, 1000000})
    ->Args({1, 1000000})
    ->Args({2, 1000000})
    ->ArgNames({"groups|senderIds|users", "records"})
    ->Unit(benchmark::kMillisecond);

static void BM_GroupsKeystroke(benchmark::State& state)
{
    const LoadedGroups loaded = manyGroups(int(state.range(0)));
    Page<GroupCardGrid> page;
    qsizetype i = 0;
    for (auto _ : state) {
        page.grid->setGroups(loaded.groups, loaded.shownRows(keystroke(i)), loaded.shareDenominator);
        page.show();
    }
}
BENCHMARK(BM_GroupsKeystroke)->Arg(20000)->Arg(1000000)->ArgName("groups")->Unit(benchmark::kMillisecond);

static void BM_SenderIdsKeystroke(benchmark::State& state)
{
    const LoadedSenderIds loaded = manySenderIds(int(state.range(0)));
    Page<SenderIdGrid> page;
    SenderIdFilter filter;
    // A status chip holds, or none does.
    if (state.range(1))
        filter.status = QStringLiteral("active");
    qsizetype i = 0;
    for (auto _ : state) {
        filter.search = keystroke(i);
        page.grid->setItems(loaded.items, loaded.shownRows(filter));
        page.show();
    }
}
BENCHMARK(BM_SenderIdsKeystroke)
    ->Args({20000, 0})
    ->Args({1000000, 0})
    ->Args({1000000, 1})
    ->ArgNames({"senderIds", "status"})
    ->Unit(benchmark::kMillisecond);

static void BM_SubUsersKeystroke(benchmark::State& state)
{
    const LoadedUsers loaded = manyUsers(int(state.range(0)));
    Page<UserGrid> page;
    qsizetype i = 0;
    for (auto _ : state) {
        page.grid->setUsers(loaded.users, loaded.shownRows(keystroke(i)), 1);
        page.show();
    }
}
BENCHMARK(BM_SubUsersKeystroke)->Arg(20000)->Arg(1000000)->ArgName("users")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return runWidgetBenchmarks(argc, argv);
}
