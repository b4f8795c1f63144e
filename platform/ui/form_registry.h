// The program's forms by name. A form class is registered once (normally
// at start-up); its instance is created on first use and destroyed by
// unload_form. A page change is always change_page(from, to): unload this
// page, show the next one modeless.
//
// A form that is asked for but not registered (a page built later) shows
// nothing: the request is written to stderr and the call reports false, so
// the caller stays where it is or ends, as fits.
//
// Modal showing runs a nested event loop until the form is hidden or
// unloaded. For tests, a modal observer is called from inside that loop as
// soon as the form is up, so a test can act on the real dialog; an exception
// raised there (for example by a test's end-of-program hook) is carried out
// of the loop and raised again where the form was shown.
#pragma once

#include <exception>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ui/form.h"

namespace ui {

using FormFactory = std::function<Form*()>;

void register_form(const std::string& name, FormFactory factory);
template <class T>
void register_form() {
    register_form(T::kFormName, [] { return new T(); });
}
void unregister_form(const std::string& name);
bool is_registered(const std::string& name);

// The loaded instance, or nullptr.
Form* loaded_form(const std::string& name);
// Loads the form when needed (construction, then Form_Load); nullptr when the
// form is not registered.
Form* load_form(const std::string& name);
// The typed instance, loaded when needed (and registered when it is not).
// A form that unloads itself while loading is a programming fault.
template <class T>
T& form() {
    if (!is_registered(T::kFormName)) register_form<T>();
    Form* f = load_form(T::kFormName);
    if (f == nullptr) throw std::logic_error(std::string(T::kFormName) + " unloaded itself while loading");
    return *static_cast<T*>(f);
}

bool show_form(const std::string& name);                             // modeless
bool show_modal(const std::string& name, QWidget* owner = nullptr);  // waits
void unload_form(const std::string& name);
// Unloads from and shows to modeless. When to is not registered, from stays.
bool change_page(const std::string& from, const std::string& to);

std::vector<std::string> loaded_forms();
std::vector<std::string> visible_forms();
void unload_all_forms();

// Called (for tests) from inside each modal showing.
using ModalObserver = std::function<void(Form&)>;
ModalObserver set_modal_observer(ModalObserver observer);
// Hands an exception raised inside a modal loop to the showing that waits
// for it; hides every modal form so that the loops return.
void defer_exception(std::exception_ptr error);

// Unattended runs: modal showings are refused (written to stderr) so that
// nothing waits for a user.
void set_unattended(bool unattended);
bool unattended();

// Called when the user closed the last visible form with its close box.
void set_last_form_closed_handler(std::function<void()> handler);
// The close box of a form: unloads it, then checks for the last form.
void close_form_by_user(const std::string& name);

}  // namespace ui
