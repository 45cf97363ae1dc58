/*
 * Lets the user pick groups by moving their names between two list boxes. The left list is filled
 * from SETORES when the form is built, and the buttons and double clicks all go through Move, so a
 * name leaves one list as it enters the other. Confirming copies the right list into Escolhidos,
 * sets Legenda and Confirmado and closes the form; the caller reads those members afterwards.
 */
#include "finance/payables/SelecionaGrupoU.h"

#include "core/DadosU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"

// Without a db the query runs on dadosF->Dados, so dadosF must exist in that case.
TSelecionaGrupoF::TSelecionaGrupoF(QWidget* owner, TDatabase* db) : TForm(owner)
{
    setObjectName(QStringLiteral("SelecionaGrupoF"));
    SetCaption(QStringLiteral("Selecione os grupos"));
    SetClientSize(560, 380);
    SetPosition(poScreenCenter);
    auto label = [this](const QString& caption, int l) { vcl::MakeLabel(this, caption, {l, 8, 220, 18}); };
    label(QStringLiteral("Grupos"), 10);
    label(QStringLiteral("Selecione os Grupos"), 330);
    suiListBox1 = new TListBox(this);
    suiListBox1->SetName(QStringLiteral("suiListBox1"));
    suiListBox1->SetBounds(10, 28, 220, 300);
    suiListBox2 = new TListBox(this);
    suiListBox2->SetName(QStringLiteral("suiListBox2"));
    suiListBox2->SetBounds(330, 28, 220, 300);
    auto button = [this](const char* name, const char* caption, int l, int t) {
        return vcl::Make<TButton>(this, QLatin1String(name), QString::fromUtf8(caption), {l, t, 90, 28});
    };
    btnIncluir = button("btnIncluir", "&Incluir", 235, 60);
    btnRetirar = button("btnRetirar", "R&etirar", 235, 94);
    btnIncluirTodos = button("btnIncluirTodos", "Incluir &Todos", 235, 128);
    btnRetirarTodos = button("btnRetirarTodos", "Retirar T&odos", 235, 162);
    btnConfirmar = button("btnConfirmar", "C&onfirmar", 360, 340);
    btnCancelar = button("btnCancelar", "&Cancelar", 460, 340);

    // Every group, by name.
    TQuery q(db ? db : dadosF->Dados);
    q.SQL.Add(QStringLiteral("SELECT SETOR FROM SETORES ORDER BY SETOR"));
    for (q.Open(); !q.Eof(); q.Next()) suiListBox1->Items().Add(q.Fields(0)->AsString());
    // Starts with no item highlighted, so Incluir does nothing until the user picks one.
    suiListBox1->SetItemIndex(-1);

    btnIncluir->OnClick = [this](TObject*) { Move(suiListBox1, suiListBox2, false); };
    btnRetirar->OnClick = [this](TObject*) { Move(suiListBox2, suiListBox1, false); };
    btnIncluirTodos->OnClick = [this](TObject*) { Move(suiListBox1, suiListBox2, true); };
    btnRetirarTodos->OnClick = [this](TObject*) { Move(suiListBox2, suiListBox1, true); };
    suiListBox1->OnDblClick = [this](TObject*) { Move(suiListBox1, suiListBox2, false); };
    suiListBox2->OnDblClick = [this](TObject*) { Move(suiListBox2, suiListBox1, false); };
    // The names are taken in the order of the right list. An empty list can be confirmed too:
    // Escolhidos is then empty and Legenda reads "0 Grupos", so the caller needs Confirmado to
    // tell this from a cancel.
    btnConfirmar->OnClick = [this](TObject*) {
        Escolhidos.clear();
        for (int i = 0; i < suiListBox2->Items().Count(); ++i) Escolhidos << suiListBox2->Items().Strings(i);
        Legenda = Caption(int(Escolhidos.size()));
        Confirmado = true;
        SetModalResult(mrOk);
    };
    btnCancelar->OnClick = [this](TObject*) { SetModalResult(mrCancel); };
    DoCreate();
}

// 0 gives "0 Grupos", 1 gives "1 Grupo" and 2 gives "2 Grupos".
QString TSelecionaGrupoF::Caption(int chosen)
{
    return QString::number(chosen) + (chosen == 1 ? QStringLiteral(" Grupo") : QStringLiteral(" Grupos"));
}

void TSelecionaGrupoF::Move(TListBox* from, TListBox* to, bool all)
{
    // First to last; nothing without a highlighted item (the list's focus alone highlights none).
    const int n = from->Items().Count();
    // n is taken before the loop because the deletions below shrink the list.
    for (int k = 0; k < n; ++k) {
        // When moving all, index 0 is right on every pass, since each deletion brings the next
        // item to the top. Otherwise -1 starts the search for the first highlighted item.
        int i = all ? 0 : -1;
        for (int k2 = 0; i < 0 && k2 < from->Items().Count(); ++k2)
            if (from->Selected(k2)) i = k2;
        if (i < 0 || i >= from->Items().Count()) return;
        // The text must be copied before the delete, as index i then stands for the next item.
        to->Items().Add(from->Items().Strings(i));
        from->Items().Delete(i);
        if (!all) return;
    }
}
