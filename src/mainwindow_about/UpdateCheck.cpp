/*
 * Runs one TvVersion query on a worker thread and brings its answer back to the application
 * object's thread with a queued call. Each Start creates a fresh Shared that holds a cancel flag;
 * the worker, TvVersion and the queued call all hold it. Finish acts only if that Shared is still
 * the current one and was not cancelled. Cancel sets the flag, joins the worker and forgets the
 * Shared.
 */
#include "mainwindow_about/UpdateCheck.h"

#include <QCoreApplication>
#include <QMetaObject>

#include "update/TvVersion.h"

UpdateCheck::~UpdateCheck() {
    Cancel();
}

bool UpdateCheck::Start(Done done) {
    if (m_running)
        return false;
    // An earlier worker that has finished must be joined before m_worker is assigned again;
    // assigning to a thread that is still joinable calls std::terminate.
    if (m_worker.joinable())
        m_worker.join();
    m_running = true;
    auto shared = std::make_shared<Shared>();
    m_shared = shared;
    m_worker = std::thread([this, shared, done = std::move(done)]() {
        const TvVersion version(&shared->cancel);
        const bool current = version.IsCurrentVersion();
        const std::string latest = version.GetLatestVersion();
        if (shared->cancel)
            return;
        // `this` is touched only on the UI thread, and only while the check was not
        // cancelled: the destructor cancels before it goes.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [this, shared, done, current, latest]() { Finish(shared, done, current, latest); },
            Qt::QueuedConnection);
    });
    return true;
}

void UpdateCheck::Finish(const std::shared_ptr<Shared>& shared, const Done& done, bool current,
                         const std::string& latest) {
    // An answer from a cancelled check, or from a check that a later Start replaced, is dropped
    // without calling `done`.
    if (shared->cancel || shared != m_shared)
        return;
    if (m_worker.joinable())
        m_worker.join();
    m_running = false;
    if (done)
        done(current, latest);
}

void UpdateCheck::Cancel() {
    if (m_shared)
        m_shared->cancel = true;
    if (m_worker.joinable())
        m_worker.join();
    m_running = false;
    // With m_shared cleared, a Finish already queued by the worker finds no matching Shared and
    // returns.
    m_shared.reset();
}
