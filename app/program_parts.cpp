#include "app/program_parts.h"

#include "app/animation/KtWzAnimate.h"
#include "app/animation/frmUnits.h"
#include "app/shell/CommDlg.h"
#include "app/shell/KtWzPlot.h"
#include "app/shell/KtWzRun.h"
#include "app/shell/KtWzSelOp.h"
#include "app/shell/KtWzStatus.h"
#include "app/shell/VXWzAbt.h"
#include "app/shell/VXWzDis.h"
#include "app/shell/frmMain.h"
#include "app/shell/frmReference.h"
#include "app/shell/frmReferences.h"
#include "app/wizard/KtWzAddChem.h"
#include "app/wizard/KtWzCont.h"
#include "app/wizard/KtWzEd1.h"
#include "app/wizard/KtWzEd2.h"
#include "app/wizard/KtWzEd2a.h"
#include "app/wizard/KtWzEd3.h"
#include "app/wizard/KtWzProf.h"
#include "app/wizard/KtWzParm.h"
#include "app/wizard/KtWzSC.h"
#include "app/wizard/KtWzEd4.h"
#include "app/wizard/KtWzEd5.h"
#include "app/wizard/frmInput.h"
#include "platform/ui/form_registry.h"

namespace sedtrace {

void register_program_parts() {
    ui::register_form<CommDlg>();
    ui::register_form<frmMain>();
    ui::register_form<VXWzDis>();
    ui::register_form<VXWzAbt>();
    ui::register_form<frmReference>();
    ui::register_form<frmReferences>();
    ui::register_form<KtWzEd1>();
    ui::register_form<KtWzEd2>();
    ui::register_form<KtWzEd2a>();
    ui::register_form<KtWzEd3>();
    ui::register_form<KtWzProf>();
    ui::register_form<KtWzCont>();
    ui::register_form<KtWzSC>();
    ui::register_form<KtWzAddChem>();
    ui::register_form<KtWzEd4>();
    ui::register_form<KtWzEd5>();
    ui::register_form<frmInput>();
    ui::register_form<KtWzParm>();
    ui::register_form<KtWzSelOp>();
    ui::register_form<KtWzRun>();
    ui::register_form<KtWzPlot>();
    ui::register_form<KtWzStatus>();
    ui::register_form<frmUnits>();
    ui::register_form<KtWzAnimate>();
}

}  // namespace sedtrace
