// The numeric input box: one instance per row of a form's field table
// (field_table.h), over the row's caption label "lbl" + key, its text box
// and its reference label "ref" + key.
//
//   focus       selects the whole text; CurrentField = key
//   F1          the field's help topic; F2 the reference dialog, whose
//               label ("Ref: n") goes beside the box (only the key code
//               counts: Shift+F1 is F1)
//   change      outside FormLoading sets the row's changed-flag and enables
//               Save; in host mode colours the box green or red, also while
//               the form loads
//   leaving     converts the text: not a number -> focus back, "Invalid
//               Input"; within the store limit -> stored (x scale) and
//               rewritten in the display form; outside it -> kept silently
//               (the page's Next then refuses to go on) or refused with the
//               row's message and the focus back
//   width       at least the longest text of the row's display form, and
//               growing with the page
//
// Leaving stores only text the user edited since the program last wrote
// the box, so tabbing through never replaces a stored value by its rounded
// display. Write a box only through show_value() or set_text().
#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <string>

#include "app/wizard/field_table.h"

class QLabel;
class QLineEdit;

namespace sedtrace {

class InputForm;

class InputBox : public QObject {
public:
    InputBox(InputForm& form, FieldSpec row);

    const FieldSpec& row() const { return m_row; }
    const char* key() const { return m_row.key; }
    QLineEdit* box() const { return m_box; }
    QLabel* caption_label() const { return m_caption; }      // nullptr without a caption
    QLabel* reference_label() const { return m_reference; }  // nullptr without references

    // Program writes (not edits): the variable's value, or a text.
    void show_value();
    void set_text(const std::string& text);
    std::string text() const;

    // The platform colour last given in host mode (0: never coloured).
    uint32_t colour() const { return m_colour; }
    bool edited() const { return m_edited; }

    // Leaving the box, as at a focus loss; false when the value was refused
    // with a message (the focus is back in the box).
    bool commit();
    // Before a button acts while the box has the focus: false when the
    // box's text was refused (also just now, on the way to the button).
    bool commit_for_button();
    // True while the box shows a number the user typed that the project did
    // not take: outside the store limit (kept silently), beyond a double, or
    // beyond what its variable holds (a 16-bit count).
    bool holds_text_not_taken() const;

    // The "Ref: n" label text.
    void set_reference_caption(const std::string& caption);

private:
    void GotFocus();
    void KeyDown(int key_code, int shift);
    void Change();
    void LostFocus();
    void paint(uint32_t colour);
    void refuse(const std::string& message);

    InputForm& m_form;
    FieldSpec m_row;
    QLabel* m_caption = nullptr;
    QLineEdit* m_box;
    QLabel* m_reference = nullptr;
    uint32_t m_colour = 0;
    bool m_edited = false;    // the user typed since the last program write
    bool m_leaving = false;   // inside commit: a message box must not start another
    bool m_refused = false;   // the last commit refused this text
    bool m_not_held = false;  // the variable could not hold the last number left
    QString m_refused_text;
};

}  // namespace sedtrace
