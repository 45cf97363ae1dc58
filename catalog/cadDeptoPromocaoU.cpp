/*
 * Limits promotions to chosen departments through the rows of cad_deppromocao, where a promotion
 * without rows has no limit. The form reads the rows of one shown promotion to set its check
 * boxes, then hands the ticked keys to ApplyCompanies, which rewrites the rows of each promotion
 * in its list. Boxes and Departments are filled together and share their index, which is how a
 * tick becomes a key. KeepEnterKey on the shared dadosF is set while a box has the focus.
 */
#include "catalog/cadDeptoPromocaoU.h"

#include "catalog/cadPromocaoRules.h"
#include "core/DadosReplica.h"
#include "core/DadosU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <set>

namespace cadDeptoPromocaoRules {

void ApplyCompanies(TDatabase& db, const std::vector<int>& promotions, const std::vector<int>& checked,
                    int departmentCount)
{
    // With 5 departments, 3 checked give true and 3 new rows per promotion; 0 or 5 checked give
    // false, and the old rows go without replacement.
    const bool limited = !checked.empty() && int(checked.size()) < departmentCount;
    TTransactionGuard guard(&db, QStringLiteral("empresas da promoção"));
    for (const int promotion : promotions) {
        TQuery rows(&db);
        rows.SQL.Add(QStringLiteral("select deppromocao_codigo from cad_deppromocao where promocao_codigo=:pPromocao"));
        rows.ParamByName(QStringLiteral("pPromocao")).SetAsInteger(promotion);
        rows.Open();
        // The keys have to be read before the delete below removes their rows, since the "D"
        // replication entry names each row by its key.
        for (; !rows.Eof(); rows.Next())
            if (dadosF)
                DadosReplica::GravaReplica(*dadosF, QStringLiteral("CAD_DEPPROMOCAO"), QStringLiteral("D"),
                                           rows.Fields(0)->AsInteger(), QStringLiteral("DEPPROMOCAO_CODIGO"));
        rows.Close();
        db.ExecSQL(QStringLiteral("delete from cad_deppromocao where cad_deppromocao.promocao_codigo=?"), {promotion});
        if (!limited) continue;
        for (const int department : checked) {
            const int key = cadPromocaoRules::NewKey(db);
            db.ExecSQL(QStringLiteral("insert into cad_deppromocao (deppromocao_codigo, promocao_codigo, "
                                      "cod_departamento) values (?, ?, ?)"),
                       {key, promotion, department});
            if (dadosF)
                DadosReplica::GravaReplica(*dadosF, QStringLiteral("CAD_DEPPROMOCAO"), QStringLiteral("I"), key,
                                           QStringLiteral("DEPPROMOCAO_CODIGO"));
        }
    }
    guard.Commit();
}

} // namespace cadDeptoPromocaoRules

// Without a db, dadosF must already exist, because its connection is taken.
TcadDeptoPromocaoF::TcadDeptoPromocaoF(QWidget* owner, TDatabase* db, int shownPromotion, std::vector<int> promotions)
    : TForm(owner), db_(db ? db : dadosF->Dados), promotions_(std::move(promotions))
{
    setObjectName(QStringLiteral("cadDeptoPromocaoF"));
    SetCaption(QStringLiteral("Tabela de Preço"));
    SetClientSize(360, 400);
    SetPosition(poScreenCenter);

    lblEscolha = new TLabel(this);
    lblEscolha->SetCaption(QStringLiteral("Escolha as empresas"));
    lblEscolha->SetBounds(8, 8, 300, 18);
    sbEmpresas = new TScrollBox(this);
    sbEmpresas->SetBounds(8, 30, 344, 320);
    btnOK = new TButton(this);
    btnOK->SetName(QStringLiteral("btnOK"));
    btnOK->SetCaption(QStringLiteral("&OK"));
    btnOK->SetBounds(252, 360, 100, 30);

    // Stays empty when the shown promotion has no rows, which the boxes below take as every
    // department allowed.
    std::set<int> limited;
    {
        TQuery rows(db_);
        rows.SQL.Add(QStringLiteral("select cod_departamento from cad_deppromocao where promocao_codigo=:pPromocao"));
        rows.ParamByName(QStringLiteral("pPromocao")).SetAsInteger(shownPromotion);
        rows.Open();
        for (; !rows.Eof(); rows.Next()) limited.insert(rows.Fields(0)->AsInteger());
    }
    TQuery departments(db_);
    departments.SQL.Add(
        QStringLiteral("select cod_departamento, departamento from departamentos order by departamento"));
    departments.Open();
    int top = 4;
    for (; !departments.Eof(); departments.Next()) {
        auto* box = new TCheckBox(sbEmpresas->Client());
        const int code = departments.Fields(0)->AsInteger();
        box->SetName(QStringLiteral("chkEmpresa%1").arg(code));
        box->SetCaption(departments.Fields(1)->AsString());
        box->SetBounds(4, top, 320, 20);
        box->SetChecked(limited.empty() || limited.count(code));
        // Enter in the list acts as "&OK".
        box->OnEnter = [](TObject*) {
            if (dadosF) dadosF->KeepEnterKey = true;
        };
        box->OnExit = [](TObject*) {
            if (dadosF) dadosF->KeepEnterKey = false;
        };
        box->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
            if (k == VK_RETURN) {
                // Zeroing the key marks it as handled, so the same Enter is not processed again.
                k = 0;
                btnOKClick(btnOK);
            }
        };
        top += 22;
        Boxes.push_back(box);
        Departments.push_back(code);
    }
    // Each box adds 22 to the starting 4: ten departments leave top at 224 and the area 228 high,
    // enough to scroll to the last box.
    sbEmpresas->Client()->setMinimumHeight(top + 4);
    btnOK->OnClick = [this](TObject* s) { btnOKClick(s); };
    DoCreate();
}

TcadDeptoPromocaoF::~TcadDeptoPromocaoF()
{
    // The form can go while a box still has the focus, and the flag lives on in dadosF, so it is
    // cleared here too.
    if (dadosF) dadosF->KeepEnterKey = false;
}

void TcadDeptoPromocaoF::btnOKClick(TObject*)
{
    std::vector<int> checked;
    for (size_t i = 0; i < Boxes.size(); ++i)
        if (Boxes[i]->Checked()) checked.push_back(Departments[i]);
    // The size of Departments is the full count that tells "all checked" from "some checked". An
    // exception here skips the two lines below, so no mrOk is reported.
    cadDeptoPromocaoRules::ApplyCompanies(*db_, promotions_, checked, int(Departments.size()));
    SetModalResult(mrOk);
    Close();
}
