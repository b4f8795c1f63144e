// The status page: the engine's status text (status.out) as it stands.
#pragma once

#include "platform/ui/form.h"

class QPlainTextEdit;

namespace sedtrace {

class KtWzStatus : public ui::Form {
public:
    static constexpr const char* kFormName = "KtWzStatus";
    KtWzStatus();
    void Form_Load() override;

    QPlainTextEdit* Text1;
};

}  // namespace sedtrace
