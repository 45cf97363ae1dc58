/*
 * Lets the user split the departments between a left list and a right list of chosen ones, and
 * hands the right one back to the filter form. The constructor loads the names and puts them all
 * on the right; buttons and double clicks then move them with TfilVendaGrupoF::Move. The caller's
 * list and check box are written only in Confirmar, so cancelling leaves both as they were. Both
 * must outlive the dialog, which keeps a reference and a pointer to them.
 */
#include "consoles/reports/filSelecionaDepartamentosU.h"

#include "consoles/reports/filVendaGrupoU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"

TfilSelecionaDepartamentosF::TfilSelecionaDepartamentosF(QWidget* owner, TDatabase& db, QStringList& escolhidos,
                                                         TCheckBox* item)
    : TForm(owner), escolhidos_(escolhidos), item_(item)
{
    setObjectName(QStringLiteral("filSelecionaDepartamentosF"));
    SetCaption(QStringLiteral("Selecione os Departamentos"));
    SetClientSize(560, 360);
    SetPosition(poScreenCenter);
    auto label = [this](const QString& caption, int left) { vcl::MakeLabel(this, caption, {left, 8, 220, 18}); };
    auto list = [this](int left) {
        auto* l = new TListBox(this);
        l->SetBounds(left, 28, 220, 280);
        return l;
    };
    auto button = [this](const QString& caption, int left, int top, int width = 100) {
        return vcl::Make<TButton>(this, QString(), caption, {left, top, width, 28});
    };
    label(QStringLiteral("Departamentos"), 10);
    label(QStringLiteral("Selecione os Departamentos"), 330);
    lbDepartamentos = list(10);
    lbSelecionados = list(330);
    btIncluir = button(QStringLiteral("&Incluir"), 235, 60, 90);
    btRetirar = button(QStringLiteral("R&etirar"), 235, 96, 90);
    btIncluirTodos = button(QStringLiteral("Incluir &Todos"), 235, 150, 90);
    btRetirarTodos = button(QStringLiteral("Retirar T&odos"), 235, 186, 90);
    btConfirmar = button(QStringLiteral("C&onfirmar"), 330, 320);
    btCancelar = button(QStringLiteral("&Cancelar"), 450, 320);

    TQuery q(&db);
    q.SQL.Add(QStringLiteral("SELECT DEPARTAMENTO FROM DEPARTAMENTOS ORDER BY DEPARTAMENTO"));
    q.Open();
    // Names are the only key kept, with no code beside them, so what goes back to the filter is
    // the department's text.
    for (; !q.Eof(); q.Next()) lbDepartamentos->Items().Add(q.Fields(0)->AsString());
    // By default every department is chosen.
    TfilVendaGrupoF::Move(lbDepartamentos, lbSelecionados, true);

    btIncluir->OnClick = [this](TObject*) { TfilVendaGrupoF::Move(lbDepartamentos, lbSelecionados, false); };
    // The double click shares the button's handler, so it must be assigned after the button's
    // OnClick.
    lbDepartamentos->OnDblClick = btIncluir->OnClick;
    btRetirar->OnClick = [this](TObject*) { TfilVendaGrupoF::Move(lbSelecionados, lbDepartamentos, false); };
    lbSelecionados->OnDblClick = btRetirar->OnClick;
    btIncluirTodos->OnClick = [this](TObject*) { TfilVendaGrupoF::Move(lbDepartamentos, lbSelecionados, true); };
    btRetirarTodos->OnClick = [this](TObject*) { TfilVendaGrupoF::Move(lbSelecionados, lbDepartamentos, true); };
    btConfirmar->OnClick = [this](TObject*) { Confirmar(); };
    btCancelar->OnClick = [this](TObject*) { SetModalResult(mrCancel); };
}

// Builds the caption: 0 gives "Departamento", 1 gives "1 Departamento" and 3 gives "3
// Departamentos".
QString TfilSelecionaDepartamentosF::Titulo(int quantidade)
{
    if (quantidade <= 0) return QStringLiteral("Departamento");
    return QString::number(quantidade) +
           (quantidade == 1 ? QStringLiteral(" Departamento") : QStringLiteral(" Departamentos"));
}

void TfilSelecionaDepartamentosF::Confirmar()
{
    // Replaces the caller's list through the reference; earlier choices are not merged in.
    escolhidos_ = lbSelecionados->Items().ToStringList();
    item_->SetCaption(Titulo(int(escolhidos_.size())));
    // Confirming with nothing chosen means no grouping by department, so the item is unticked as
    // well.
    if (escolhidos_.isEmpty()) {
        // Unticked without the click that would open the chooser again.
        item_->blockSignals(true);
        item_->setChecked(false);
        item_->blockSignals(false);
    }
    SetModalResult(mrOk);
}
