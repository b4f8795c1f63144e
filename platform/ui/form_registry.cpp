#include "platform/ui/form_registry.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <map>

namespace ui {

void mark_unloading(Form& form);

namespace {

struct Registry {
    std::map<std::string, FormFactory> factories;
    std::map<std::string, QPointer<Form>> loaded;
    std::vector<QPointer<Form>> modal_stack;
    ModalObserver modal_observer;
    std::exception_ptr deferred;
    bool unattended = false;
    int loading = 0;  // forms inside their Form_Load
    std::function<void()> last_form_closed;
};

Registry& registry() {
    static Registry* r = new Registry();  // outlives every form, also at exit
    return *r;
}

void report_missing(const std::string& name) {
    std::fprintf(stderr, "sedtrace: the page %s is not available\n", name.c_str());
}

// After the user closed a form: end when no form is left on the screen.
void check_last_form_closed() {
    QTimer::singleShot(0, [] {
        Registry& r = registry();
        // A form still loading (the start screen during its splash) shows itself next.
        if (r.last_form_closed && r.loading == 0 && r.modal_stack.empty() && visible_forms().empty())
            r.last_form_closed();
    });
}

}  // namespace

void register_form(const std::string& name, FormFactory factory) { registry().factories[name] = std::move(factory); }

void unregister_form(const std::string& name) { registry().factories.erase(name); }

bool is_registered(const std::string& name) { return registry().factories.count(name) != 0; }

Form* loaded_form(const std::string& name) {
    auto& loaded = registry().loaded;
    auto it = loaded.find(name);
    if (it == loaded.end()) return nullptr;
    if (it->second.isNull()) {
        loaded.erase(it);
        return nullptr;
    }
    return it->second.data();
}

Form* load_form(const std::string& name) {
    if (Form* f = loaded_form(name)) return f;
    Registry& r = registry();
    auto factory = r.factories.find(name);
    if (factory == r.factories.end()) {
        report_missing(name);
        return nullptr;
    }
    Form* f = factory->second();
    r.loaded[name] = f;
    struct Loading {
        int& depth;
        explicit Loading(int& d) : depth(d) { ++depth; }
        ~Loading() { --depth; }
    } loading(r.loading);
    f->Form_Load();
    // Form_Load may have unloaded the form again.
    return loaded_form(name);
}

bool show_form(const std::string& name) {
    Form* f = load_form(name);
    if (f == nullptr) return false;
    f->show();
    if (QGuiApplication::platformName() != "offscreen") f->raise();
    f->activateWindow();
    return true;
}

bool show_modal(const std::string& name, QWidget* owner) {
    Registry& r = registry();
    if (r.unattended) {
        std::fprintf(stderr, "sedtrace: %s is not shown in an unattended run\n", name.c_str());
        return false;
    }
    QPointer<Form> f = load_form(name);
    if (f.isNull()) return false;
    if (owner != nullptr && owner->window()->windowHandle() != nullptr) {
        f->winId();
        f->windowHandle()->setTransientParent(owner->window()->windowHandle());
    }
    r.modal_stack.push_back(f);
    if (r.modal_observer) {
        ModalObserver observer = r.modal_observer;
        QTimer::singleShot(0, f.data(), [observer, f] {
            if (f && f->isVisible()) observer(*f);
        });
    }
    f->exec();
    std::erase(r.modal_stack, f);
    std::erase_if(r.modal_stack, [](const QPointer<Form>& p) { return p.isNull(); });
    if (r.deferred) std::rethrow_exception(std::exchange(r.deferred, nullptr));
    return true;
}

void unload_form(const std::string& name) {
    Registry& r = registry();
    auto it = r.loaded.find(name);
    if (it == r.loaded.end()) return;
    QPointer<Form> f = it->second;
    r.loaded.erase(it);
    if (f.isNull()) return;
    f->Form_Unload();
    if (f.isNull()) return;
    mark_unloading(*f);
    f->hide();  // also ends a modal showing
    f->deleteLater();
}

void close_form_by_user(const std::string& name) {
    unload_form(name);
    check_last_form_closed();
}

bool change_page(const std::string& from, const std::string& to) {
    if (!is_registered(to)) {
        report_missing(to);
        return false;
    }
    unload_form(from);
    return show_form(to);
}

std::vector<std::string> loaded_forms() {
    std::vector<std::string> names;
    for (const auto& [name, f] : registry().loaded)
        if (!f.isNull()) names.push_back(name);
    return names;
}

std::vector<std::string> visible_forms() {
    std::vector<std::string> names;
    for (const auto& [name, f] : registry().loaded)
        if (!f.isNull() && f->isVisible()) names.push_back(name);
    return names;
}

void unload_all_forms() {
    for (const std::string& name : loaded_forms()) unload_form(name);
}

ModalObserver set_modal_observer(ModalObserver observer) {
    return std::exchange(registry().modal_observer, std::move(observer));
}

void defer_exception(std::exception_ptr error) {
    Registry& r = registry();
    if (!r.deferred) r.deferred = std::move(error);
    if (!r.modal_stack.empty() && r.modal_stack.back()) r.modal_stack.back()->hide();
}

void set_unattended(bool unattended) { registry().unattended = unattended; }
bool unattended() { return registry().unattended; }

void set_last_form_closed_handler(std::function<void()> handler) { registry().last_form_closed = std::move(handler); }

}  // namespace ui
