#include "catalog/AtualizaPrecoU.h"

#include "catalog/AtualizaPrecoRules.h"
#include "core/DadosU.h"
#include "core/controls/TFlatEditUnit.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

// True when the current user's field named by right holds "S", ignoring case and outer spaces.
// With no open user query, no row, no such field or another value, the keypad hook decides; its
// result is negated, so true from the hook means refused.
bool CatalogMassChangeAllowed(const QString& right, const QString& action)
{
    if (dadosF && dadosF->qryUsuarios->Active() && !dadosF->qryUsuarios->IsEmpty()) {
        const TField* f = dadosF->qryUsuarios->FindField(right);
        if (f && f->AsString().trimmed().toUpper() == QLatin1String("S")) return true;
    }
    return !PrincipalHooks::Keypad()(right, action);
}

TAtualizaPrecoF::TAtualizaPrecoF(QWidget* owner, TDatabase* db) : TForm(owner), db_(db ? db : dadosF->Dados)
{
    setObjectName(QStringLiteral("AtualizaPrecoF"));
    SetCaption(QStringLiteral("Atualização de Preço"));
    SetClientSize(420, 250);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);

    auto* groupLabel = new TLabel(this);
    groupLabel->SetCaption(QStringLiteral("Grupo:"));
    groupLabel->SetBounds(10, 10, 200, 18);
    suiDBComboBox2 = new TComboBox(this);
    suiDBComboBox2->SetName(QStringLiteral("suiDBComboBox2"));
    suiDBComboBox2->SetStyle(csDropDownList);
    suiDBComboBox2->Items().Add(QStringLiteral("TODOS"));
    suiDBComboBox2->SetItemIndex(0);
    suiDBComboBox2->SetBounds(10, 30, 400, 24);
    groupCodes_ << QString();
    suiDBComboBox2->OnEnter = [this](TObject* s) { suiDBComboBox2Enter(s); };
    suiDBComboBox2->OnKeyDown = [this](TObject*, Word& key, TShiftState) {
        if (key == VK_RETURN) suiRadioGroup1->SetFocus();
        else if (key == VK_ESCAPE) Close();
    };

    suiRadioGroup1 = new TRadioGroup(this);
    suiRadioGroup1->SetName(QStringLiteral("suiRadioGroup1"));
    suiRadioGroup1->SetCaption(QStringLiteral(" Tipo do Ajuste "));
    suiRadioGroup1->Items().Add(QStringLiteral("&Aumentar"));
    suiRadioGroup1->Items().Add(QStringLiteral("&Diminuir"));
    suiRadioGroup1->SetItemIndex(0);
    suiRadioGroup1->SetBounds(10, 64, 195, 80);
    suiRadioGroup2 = new TRadioGroup(this);
    suiRadioGroup2->SetName(QStringLiteral("suiRadioGroup2"));
    suiRadioGroup2->SetCaption(QStringLiteral(" Valor a ser Ajustado "));
    suiRadioGroup2->Items().Add(QStringLiteral("&Custo"));
    suiRadioGroup2->Items().Add(QStringLiteral("&Venda"));
    suiRadioGroup2->SetItemIndex(1);
    suiRadioGroup2->SetBounds(215, 64, 195, 80);

    auto* pctLabel = new TLabel(this);
    pctLabel->SetCaption(QStringLiteral("% Ajuste:"));
    pctLabel->SetBounds(10, 156, 100, 18);
    suiNumberEdit1 = new TFlatEdit(this);
    suiNumberEdit1->SetName(QStringLiteral("suiNumberEdit1"));
    suiNumberEdit1->SetMirav_Tipo(Tmiravtipo::Moeda);
    suiNumberEdit1->SetMirav_Value(0);
    suiNumberEdit1->SetBounds(10, 176, 120, 26);
    suiButton1 = new TButton(this);
    suiButton1->SetName(QStringLiteral("suiButton1"));
    suiButton1->SetCaption(QStringLiteral("&Atualizar"));
    suiButton1->SetBounds(290, 172, 120, 32);
    suiButton1->OnClick = [this](TObject* s) { suiButton1Click(s); };
    DoCreate();
}

void TAtualizaPrecoF::suiDBComboBox2Enter(TObject*)
{
    if (!groupsLoaded_) {
        groupsLoaded_ = true;
        TQuery q(db_);
        q.SQL.Add(QStringLiteral("SELECT CODIGO_GRUPO, GRUPO FROM GRUPO ORDER BY GRUPO"));
        q.Open();
        for (; !q.Eof(); q.Next()) {
            suiDBComboBox2->Items().Add(q.FieldByName(QStringLiteral("GRUPO"))->AsString());
            groupCodes_ << q.FieldByName(QStringLiteral("CODIGO_GRUPO"))->AsString();
        }
    }
    suiDBComboBox2->SetItemIndex(0);
}

void TAtualizaPrecoF::suiButton1Click(TObject*)
{
    if (!CatalogMassChangeAllowed(QStringLiteral("PRODUTOS"), QStringLiteral("ALTERAR PREÇO"))) return;
    AtualizaPrecoRules::TPriceUpdate u;
    // The comparisons rely on the order in which the constructor added the options: "&Custo" and
    // "&Aumentar" are item 0 of their groups.
    u.Custo = suiRadioGroup2->ItemIndex() == 0;
    u.Aumentar = suiRadioGroup1->ItemIndex() == 0;
    u.Fator = AtualizaPrecoRules::AjusteFator(suiNumberEdit1->Mirav_Value());
    const int i = suiDBComboBox2->ItemIndex();
    // Position 0 leaves Grupo null, which makes the update cover the whole product table.
    if (i > 0 && i < groupCodes_.size()) u.Grupo = groupCodes_[i].toInt();
    u.Agora = rtl::Now();
    AtualizaPrecoRules::AtualizaPreco(db_, u); // a failure goes to the program's error handler
    MessageDlg(QStringLiteral("Preço atualizado com sucesso!"), mtInformation, {mbOK});
    // Adjustments compound: 10 % applied twice takes 100 to 121. Clearing the field makes a second
    // click use factor 0, which adds nothing to the price.
    suiNumberEdit1->SetMirav_Value(0);
    suiDBComboBox2->SetFocus();
}
