#include "catalog/cadTabelaPrecoU.h"

#include "core/DadosReplica.h"
#include "core/DadosU.h"
#include "core/Funcoes/FuncoesBalanca.h"
#include "core/Funcoes/FuncoesU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"

#include <QApplication>
#include <QDateTime>

namespace {

QString PrecoMoneyText(double v) { return QString::number(v, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')); }

double PrecoMoneyValue(const QString& text)
{
    QString t = text.trimmed();
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return t.toDouble();
}

const QString kPrecoNoDate = QStringLiteral("  /  /  ");

} // namespace

TcadTabelaPrecoF::TcadTabelaPrecoF(QWidget* owner, int productCode, TDatabase* db)
    : TForm(owner), db_(db ? db : dadosF->Dados), product_(productCode)
{
    setObjectName(QStringLiteral("cadTabelaPrecoF"));
    SetCaption(QStringLiteral("Tabela de Preço"));
    SetClientSize(620, 420);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);

    tbPreco = new TTable(db_);
    tbPreco->TableName = QStringLiteral("CAD_PRECO");
    tbPreco->IndexFieldNames = QStringLiteral("PRECO_DESCRICAO");
    tbPreco->SetFilter(QStringLiteral("COD_PRODUTO=%1").arg(product_));
    tbPreco->SetFiltered(true);
    dsPreco = new TDataSource(tbPreco);

    auto label = [this](const QString& caption, int left) { vcl::MakeLabel(this, caption, {left, 10, 200, 18}); };
    auto edit = [this](const QString& name, int left, int width) {
        return vcl::Make<TEdit>(this, name, {left, 28, width, 24});
    };
    label(QStringLiteral("Descrição*"), 10);
    edtDescricao = edit(QStringLiteral("edtDescricao"), 10, 280);
    edtDescricao->SetCharCase(ecUpperCase);
    label(QStringLiteral("Valor*"), 300);
    edtValor = edit(QStringLiteral("edtValor"), 300, 100);
    label(QStringLiteral("Código Barras"), 410);
    edtBarras = edit(QStringLiteral("edtBarras"), 410, 160);
    edtBarras->SetCharCase(ecUpperCase);
    btnGerarBalanca = new TSpeedButton(this);
    btnGerarBalanca->SetName(QStringLiteral("btnGerarBalanca"));
    btnGerarBalanca->SetCaption(QStringLiteral("2"));
    btnGerarBalanca->SetHint(QStringLiteral("Gerar código balança"));
    btnGerarBalanca->SetShowHint(true);
    btnGerarBalanca->SetBounds(576, 28, 34, 24);
    edtInicioPromocao = edit(QStringLiteral("edtInicioPromocao"), 10, 80);
    edtFimPromocao = edit(QStringLiteral("edtFimPromocao"), 100, 80);
    edtValorPromocao = edit(QStringLiteral("edtValorPromocao"), 190, 80);
    for (TEdit* hidden : {edtInicioPromocao, edtFimPromocao, edtValorPromocao}) hidden->SetVisible(false);

    grdPreco = new TDBGrid(this);
    grdPreco->SetName(QStringLiteral("grdPreco"));
    grdPreco->SetBounds(10, 62, 600, 300);
    grdPreco->SetDataSource(dsPreco);
    grdPreco->AddColumn(QStringLiteral("PRECO_BARRAS"), QStringLiteral("Cód.Barras"), 150);
    grdPreco->AddColumn(QStringLiteral("PRECO_DESCRICAO"), QStringLiteral("Descrição"), 320);
    grdPreco->AddColumn(QStringLiteral("PRECO_VALOR"), QStringLiteral("Valor"), 100);
    grdPreco->SetReadOnly(true);
    grdPreco->SetOptions((grdPreco->Options() | dgRowSelect) & ~dgEditing);

    auto button = [this](const QString& name, const QString& caption, int left) {
        return vcl::Make<TButton>(this, name, caption, {left, 372, 112, 32});
    };
    btnNovo = button(QStringLiteral("btnNovo"), QStringLiteral("F2 - Novo"), 10);
    btnAlterar = button(QStringLiteral("btnAlterar"), QStringLiteral("F3 - Alterar"), 130);
    btnAlterar->SetEnabled(false);
    btnSalvar = button(QStringLiteral("btnSalvar"), QStringLiteral("F4 - Salvar"), 250);
    btnCancelar = button(QStringLiteral("btnCancelar"), QStringLiteral("F5 - Cancelar"), 370);
    btnExcluir = button(QStringLiteral("btnExcluir"), QStringLiteral("F6 - Excluir"), 490);

    OnShow = [this](TObject* s) { FormShow(s); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    btnNovo->OnClick = [this](TObject* s) { btnNovoClick(s); };
    btnSalvar->OnClick = [this](TObject* s) { btnSalvarClick(s); };
    btnCancelar->OnClick = [this](TObject* s) { btnCancelarClick(s); };
    btnExcluir->OnClick = [this](TObject* s) { btnExcluirClick(s); };
    btnGerarBalanca->OnClick = [this](TObject*) {
        GenerateWeighedCode(QApplication::keyboardModifiers().testFlag(Qt::ControlModifier));
    };
    edtBarras->OnEnter = [](TObject*) {
        if (dadosF) dadosF->KeepEnterKey = true;
    };
    edtBarras->OnExit = [](TObject*) {
        if (dadosF) dadosF->KeepEnterKey = false;
    };
    edtBarras->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        if (k == VK_RETURN) {
            k = 0;
            btnSalvarClick(nullptr);
        }
    };
    grdPreco->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        if (k == VK_RETURN) {
            k = 0;
            edtDescricao->SetFocus();
        }
    };
    // Going to the list gives up the row being entered.
    grdPreco->OnEnter = [this](TObject*) { CancelPending(); };
    dsPreco->OnDataChange = [this](TDataSource*, TField*) {
        if (tbPreco->State() == dsBrowse) ShowCurrentRow();
        UpdateButtons();
    };
    dsPreco->OnStateChange = [this](TDataSource*) { UpdateButtons(); };
    DoCreate();
}

TcadTabelaPrecoF::~TcadTabelaPrecoF()
{
    if (tbPreco->Active() && Pending()) tbPreco->Cancel();
    delete dsPreco;
    delete tbPreco;
}

bool TcadTabelaPrecoF::Pending() const { return tbPreco->State() == dsInsert || tbPreco->State() == dsEdit; }

void TcadTabelaPrecoF::CancelPending()
{
    if (tbPreco->Active() && Pending()) tbPreco->Cancel();
    ShowCurrentRow();
    UpdateButtons();
}

void TcadTabelaPrecoF::FormShow(TObject*)
{
    tbPreco->Open();
    TField* value = tbPreco->FieldByName(QStringLiteral("PRECO_VALOR"));
    value->DisplayFormat = QStringLiteral("###,###,##0.00");
    value->EditFormat = QStringLiteral("########0.00");
    btnNovoClick(nullptr);
}

void TcadTabelaPrecoF::UpdateButtons()
{
    const bool pending = tbPreco->Active() && Pending();
    const bool rows = tbPreco->Active() && !tbPreco->IsEmpty();
    btnSalvar->SetCaption(QStringLiteral("F4 - Salvar"));
    btnCancelar->SetCaption(QStringLiteral("F5 - Cancelar"));
    edtDescricao->SetEnabled(pending || rows);
    btnSalvar->SetEnabled(pending || rows);
    btnCancelar->SetEnabled(pending || rows);
    btnExcluir->SetEnabled(rows);
}

void TcadTabelaPrecoF::ShowCurrentRow()
{
    if (!tbPreco->Active() || tbPreco->IsEmpty() || tbPreco->State() == dsInsert) return;
    auto field = [this](const char* name) { return tbPreco->FieldByName(QString::fromLatin1(name)); };
    auto date = [](TField* f) {
        return f->IsNull() ? kPrecoNoDate
                           : rtl::DateTimeToQDate(f->AsDateTime()).toString(QStringLiteral("dd/MM/yyyy"));
    };
    edtDescricao->SetText(field("PRECO_DESCRICAO")->AsString());
    edtBarras->SetText(field("PRECO_BARRAS")->AsString());
    edtValor->SetText(PrecoMoneyText(field("PRECO_VALOR")->AsFloat()));
    edtInicioPromocao->SetText(date(field("PRECO_INICIOPROMOCAO")));
    edtFimPromocao->SetText(date(field("PRECO_FIMPROMOCAO")));
    edtValorPromocao->SetText(PrecoMoneyText(field("PRECO_VALORPROMOCAO")->AsFloat()));
}

void TcadTabelaPrecoF::FormKeyDown(TObject*, Word& Key, TShiftState Shift)
{
    TButton* target = Key == VK_F2                               ? btnNovo
                      : (Key == VK_F4 && !Shift.Contains(ssAlt)) ? btnSalvar
                      : Key == VK_F5                             ? btnCancelar
                      : Key == VK_F6                             ? btnExcluir
                                                                 : nullptr;
    if (!target) return;
    Key = 0;
    if (target->Enabled()) target->Click();
}

void TcadTabelaPrecoF::btnNovoClick(TObject*)
{
    if (Pending()) tbPreco->Cancel();
    tbPreco->Append();
    edtDescricao->SetText(QString());
    edtBarras->SetText(QString());
    edtValor->SetText(QStringLiteral("0,00"));
    edtInicioPromocao->SetText(kPrecoNoDate);
    edtFimPromocao->SetText(kPrecoNoDate);
    edtValorPromocao->SetText(QStringLiteral("0,00"));
    tbPreco->FieldByName(QStringLiteral("PRECO_CODIGO"))
        ->SetAsInteger(db_->QueryValue(QStringLiteral("select max(preco_codigo) from cad_preco")).toInt() + 1);
    UpdateButtons();
    if (edtDescricao->isVisible()) edtDescricao->SetFocus();
}

void TcadTabelaPrecoF::btnSalvarClick(TObject*)
{
    if (!tbPreco->Active()) return;
    if (tbPreco->State() == dsBrowse) {
        if (tbPreco->IsEmpty()) return;
        tbPreco->Edit();
    }
    auto field = [this](const char* name) { return tbPreco->FieldByName(QString::fromLatin1(name)); };
    if (!edtDescricao->Text().trimmed().isEmpty())
        field("PRECO_DESCRICAO")->SetAsString(edtDescricao->Text().trimmed());
    field("PRECO_INICIOPROMOCAO")->Clear();
    field("PRECO_FIMPROMOCAO")->Clear();
    const auto setDate = [](TField* f, const QString& text) {
        if (!FuncoesU::IsDateTimeText(text)) return;
        const QDate d = QDate::fromString(text.trimmed(), QStringLiteral("dd/MM/yyyy"));
        if (d.isValid()) f->SetAsDateTime(rtl::QDateTimeToDateTime(QDateTime(d, QTime(0, 0))));
    };
    setDate(field("PRECO_INICIOPROMOCAO"), edtInicioPromocao->Text());
    setDate(field("PRECO_FIMPROMOCAO"), edtFimPromocao->Text());
    field("PRECO_VALORPROMOCAO")->SetAsFloat(PrecoMoneyValue(edtValorPromocao->Text()));
    edtInicioPromocao->SetText(kPrecoNoDate);
    edtFimPromocao->SetText(kPrecoNoDate);
    edtValorPromocao->SetText(QStringLiteral("0,00"));
    const QString barcode = edtBarras->Text().trimmed();
    field("PRECO_BARRAS")->SetAsString(barcode);
    field("COD_PRODUTO")->SetAsInteger(product_);
    field("PRECO_VALOR")->SetAsFloat(PrecoMoneyValue(edtValor->Text()));
    const bool inserting = tbPreco->State() == dsInsert;
    tbPreco->Post();
    Replica(inserting ? QStringLiteral("I") : QStringLiteral("U"), field("PRECO_CODIGO")->AsInteger());
    btnNovoClick(nullptr);
}

void TcadTabelaPrecoF::btnCancelarClick(TObject*) { CancelPending(); }

void TcadTabelaPrecoF::btnExcluirClick(TObject*)
{
    if (Pending()) tbPreco->Cancel();
    if (!tbPreco->Active() || tbPreco->IsEmpty()) return;
    if (MessageDlg(QStringLiteral("Tem certeza que deseja Excluir?"), mtConfirmation, {mbYes, mbNo}) != mrYes) {
        ShowCurrentRow();
        return;
    }
    const int key = tbPreco->FieldByName(QStringLiteral("PRECO_CODIGO"))->AsInteger();
    db_->ExecSQL(QStringLiteral("delete from cad_promocao where cad_promocao.preco_codigo=?"), {key});
    Replica(QStringLiteral("D"), key);
    tbPreco->Delete();
    MessageDlg(QStringLiteral("Excluído com sucesso!"), mtInformation, {mbOK});
    btnNovoClick(nullptr);
}

void TcadTabelaPrecoF::GenerateWeighedCode(bool withCtrl)
{
    if (!edtBarras->Text().trimmed().isEmpty()) return;
    const qint64 found = FuncoesU::FindFreeWeighedCode(*db_);
    const QString code = found > 0 ? QString::number(found + 1) : QStringLiteral("2000001");
    edtBarras->SetText(code);
    if (!withCtrl) {
        edtBarras->SetFocus();
        return;
    }
    if (!tbPreco->Active() || (tbPreco->State() == dsBrowse && tbPreco->IsEmpty())) return;
    if (tbPreco->State() == dsBrowse) tbPreco->Edit();
    const bool inserting = tbPreco->State() == dsInsert;
    tbPreco->FieldByName(QStringLiteral("PRECO_BARRAS"))->SetAsString(code);
    tbPreco->Post();
    // The replicas must learn the new barcode as well.
    Replica(inserting ? QStringLiteral("I") : QStringLiteral("U"),
            tbPreco->FieldByName(QStringLiteral("PRECO_CODIGO"))->AsInteger());
    tbPreco->Next();
    ShowCurrentRow();
}

void TcadTabelaPrecoF::Replica(const QString& kind, int key)
{
    if (dadosF)
        DadosReplica::GravaReplica(*dadosF, QStringLiteral("CAD_PRECO"), kind, key, QStringLiteral("PRECO_CODIGO"));
}
