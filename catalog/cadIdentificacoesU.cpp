/*
 * Edits one identified unit through controls bound straight to the caller's dataset, and keeps or
 * drops it with a single button. The caller puts the row in insert or edit beforehand; the data
 * source and the database are only borrowed and are not deleted here. btnSalvarClick moves the
 * typed text into the fields, cancels the row if it identifies nothing, and otherwise gives it a
 * key and the product's code and posts it.
 */
#include "catalog/cadIdentificacoesU.h"

#include "catalog/CadProdutosRules.h"
#include "core/Funcoes/FuncoesU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"

TcadIdentificacoesF* cadIdentificacoesF = nullptr;

TcadIdentificacoesF::TcadIdentificacoesF(QWidget* owner, TDataSource* units, int productKey, TDatabase* db)
    : TForm(owner), units_(units), productKey_(productKey), db_(db)
{
    setObjectName(QStringLiteral("cadIdentificacoesF"));
    SetCaption(QStringLiteral("Identificações"));
    SetClientSize(420, 250);
    SetBorderStyle(bsDialog);
    SetPosition(poScreenCenter);
    cadIdentificacoesF = this;
    // Places a caption with its bound edit 18 pixels below. The label comes back through the
    // reference parameter, the edit as the result.
    auto row = [this](const QString& caption, const char* field, int top, int width, TLabel*& label) {
        label = new TLabel(this);
        label->SetCaption(caption);
        label->SetBounds(12, top, 0, 17);
        auto* e = vcl::Make<TDBEdit>(this, QString(), {12, top + 18, width, 23});
        e->SetDataSource(units_);
        e->SetDataField(QString::fromLatin1(field));
        e->SetCharCase(ecUpperCase);
        return e;
    };
    edtChassis = row(QStringLiteral("Chassis"), "IDENTIFICACAO_CHASSIS", 8, 396, lblChassis);
    edtChassis->SetName(QStringLiteral("edtChassis"));
    edtMotor = row(QStringLiteral("Nº Motor"), "IDENTIFICACAO_NR_MOTOR", 54, 396, lblMotor);
    edtMotor->SetName(QStringLiteral("edtMotor"));
    edtAno = row(QStringLiteral("Ano Fab/Mod"), "IDENTIFICACAO_ANO", 100, 110, lblAno);
    edtAno->SetName(QStringLiteral("edtAno"));
    // The 1 in the mask keeps the slash in the stored text, so a blank year is not an empty
    // string.
    edtAno->SetEditMask(QStringLiteral("9999/9999;1;_"));
    edtObs = row(QStringLiteral("Observação"), "IDENTIFICACAO_OBS", 146, 396, lblObs);
    edtObs->SetName(QStringLiteral("edtObs"));
    btnSalvar = new TButton(this);
    btnSalvar->SetName(QStringLiteral("btnSalvar"));
    btnSalvar->SetCaption(QStringLiteral("&Salvar"));
    btnSalvar->SetHint(QStringLiteral("Salvar (Tecla de Atalho=Alt+S)"));
    btnSalvar->SetShowHint(true);
    btnSalvar->SetBounds(300, 206, 108, 32);
    btnSalvar->OnClick = [this](TObject* s) { btnSalvarClick(s); };
    DoCreate();
}

TcadIdentificacoesF::~TcadIdentificacoesF()
{
    if (cadIdentificacoesF == this) cadIdentificacoesF = nullptr;
}

void TcadIdentificacoesF::btnSalvarClick(TObject*)
{
    TDataSet* units = units_->DataSet();
    // With no row in edit or insert there is nothing to post, and the button just closes the form.
    if (!units || (units->State() != dsEdit && units->State() != dsInsert)) {
        Close();
        return;
    }
    // An edit that still has the focus may not have written its text to the field; without this
    // the tests below could read old values.
    for (TDBEdit* e : {edtChassis, edtMotor, edtAno, edtObs}) e->UpdateRecord();
    TField* year = units->FieldByName(QStringLiteral("IDENTIFICACAO_ANO"));
    // A year mask left blank holds only its slash.
    if (FuncoesU::OnlyDigits(year->AsString()).isEmpty()) year->Clear();
    auto empty = [units](const char* field) {
        return units->FieldByName(QString::fromLatin1(field))->AsString().trimmed().isEmpty();
    };
    // Remarks alone do not keep a unit. Cancelling drops a new row and returns an existing one to
    // its stored values.
    if (empty("IDENTIFICACAO_CHASSIS") && empty("IDENTIFICACAO_NR_MOTOR") && empty("IDENTIFICACAO_ANO")) {
        units->Cancel();
        Close();
        return;
    }
    // A fresh key at every save: a changed unit too comes after every other.
    units->FieldByName(QStringLiteral("IDENTIFICACAO_CODIGO"))
        ->SetAsInteger(CadProdutosRules::NextIdentificationKey(*db_));
    units->FieldByName(QStringLiteral("COD_PRODUTO"))->SetAsInteger(productKey_);
    // An exception from the post skips Close, so the form stays open.
    units->Post();
    Close();
}
