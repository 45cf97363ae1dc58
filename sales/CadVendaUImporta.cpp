// The supplier NF-e import into a purchase: the two buttons that open the import screen and
// ImportaItens, which the import screen calls once it has staged the NF-e's items in
// CAD_PRECOMPRA: the document's lines are replaced by the staged items, the header takes the
// NF-e's data, each duplicate becomes a payable and the NF-e's expenses are spread over the lines.

#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/CadVendaCampos.h"
#include "sales/CadVendaEntregasRules.h"
#include "sales/CadVendaRules.h"
#include "sales/CadVendaU.h"
#include "sales/ImportaItensU.h"

#include <QDateTime>

#include <cmath>

namespace ImportaItens {

TRequest& Request()
{
    static TRequest request;
    return request;
}

} // namespace ImportaItens

namespace {

namespace R = CadVendaRules;
namespace ER = CadVendaEntregasRules;

// One of the import's refusals, with its message.
struct TImportRefusal {
    QString Text;
    bool HideProgress = false;
};

void ImportWarning(const QString& text) { MessageDlg(text, mtWarning, {mbOK}, QStringLiteral("ATENÇÃO")); }

} // namespace

void TcadVendaF::suiButton35Click(TObject*)
{
    if (!principalF || !PrincipalScreens::Available(ImportaItens::kScreen)) return;
    if (tbClientes->State() == dsBrowse) ClickIfEnabled(btnNovo);
    {
        const TNotifyEvent exit = edtChave->OnExit;
        edtChave->OnExit = nullptr;
        if (suiPageControl1->ActivePageIndex() == 0 && gridItens->CanFocus()) gridItens->SetFocus();
        edtChave->OnExit = exit;
    }
    ImportaItens::Request() = {this, QString()};
    TcadVendaBusy editing(ItemEmEdicao);
    PrincipalScreens::Open(ImportaItens::kScreen, *principalF);
}

void TcadVendaF::suiButton36Click(TObject* Sender)
{
    if (!principalF || !PrincipalScreens::Available(ImportaItens::kScreen)) return;
    const QString typed = edtChave->Text();
    if (tbClientes->State() == dsBrowse) ClickIfEnabled(btnNovo);
    if (HeaderEditing()) CampoGrava(tbClientes, "NOTA_CHAVE_NFE", typed.isEmpty() ? QVariant() : QVariant(typed));
    if (edtChave->OnExit) edtChave->OnExit(Sender);
    if (typed.trimmed().isEmpty()) {
        if (edtChave->CanFocus()) edtChave->SetFocus();
        return;
    }
    const QString digits = FuncoesU::OnlyDigits(typed);
    if (!FuncoesU::IsValidAccessKey(digits)) {
        edtChave->SelectAll();
        if (edtChave->CanFocus()) edtChave->SetFocus();
        return;
    }
    ImportaItens::Request() = {this, digits};
    TcadVendaBusy editing(ItemEmEdicao);
    PrincipalScreens::Open(ImportaItens::kScreen, *principalF);
}

void TcadVendaF::ImportaItens(ImportaItens::TNFe& nfe)
{
    TcadVendaBusy importing(ImportandoItens);
    auto progress = [&nfe](bool visible, int maximum, int position) {
        if (nfe.Progresso) nfe.Progresso(visible, maximum, position);
    };
    QString folder = nfe.Pasta;
    while (folder.endsWith(QLatin1Char('\\'))) folder.chop(1);
    XmlImportado = !nfe.Arquivo.isEmpty() ? folder + QLatin1Char('\\') + nfe.Arquivo : nfe.ArquivoSelecionado;
    if (tbClientes->State() == dsBrowse) tbClientes->Edit();
    TDataSet* h = tbClientes;
    const QString key = FuncoesU::OnlyDigits(nfe.Chave);
    CampoGrava(h, "NOTA_CHAVE_NFE", key);
    CampoGrava(h, "NOTA_SERIE", nfe.Serie.trimmed().isEmpty() ? QStringLiteral("0") : nfe.Serie);

    TQuery staged(db_);
    staged.SQL.SetText(QStringLiteral(
        "SELECT CAD_PRECOMPRA.*, PRODUTOS.NOME_PRODUTO AS PRODUTO_SISTEMA, PRODUTOS.NCM, PRODUTOS.GERA_LMC FROM "
        "CAD_PRECOMPRA "
        "LEFT JOIN PRODUTOS ON (PRODUTOS.COD_PRODUTO=CAD_PRECOMPRA.COD_PRODUTO) WHERE PRECOMPRA_CHAVE=:pChave "
        "ORDER BY CAD_PRECOMPRA.PRECOMPRA_CODIGO"));
    staged.ParamByName(QStringLiteral("pChave")).SetAsString(key);
    staged.Open();

    // Every way out reopens the employee list and lets the line list follow again.
    struct TListsBack {
        TcadVendaF& f;
        ~TListsBack()
        {
            try {
                if (!f.tbFuncionarios->Active()) f.tbFuncionarios->Open();
            } catch (const std::exception&) {
                // A destructor must not throw; the list opens with the next screen.
            }
            f.tbVendaItem->EnableControls();
        }
    };
    tbFuncionarios->Close();
    tbVendaItem->DisableControls();
    TListsBack back{*this};
    if (!tbVendaItem->Active()) tbVendaItem->Open();
    if (tbVendaItem->State() != dsBrowse) tbVendaItem->Cancel();
    tbVendaItem->First();
    while (!tbVendaItem->IsEmpty()) tbVendaItem->Delete();
    ValoresAnteriores = R::TLineValues();

    const int count = staged.RecordCount();
    try {
        {
            TcadVendaBusy busy(Ocupado);
            for (const char* c : {"VOLUME_PESOLIQUIDO", "VOLUME_PESOBRUTO", "FUNC_PC_VENDA", "FUNC_VL_VENDA",
                                  "FUNC_PC_INDICACAO", "FUNC_VL_INDICACAO"})
                CampoGrava(h, c, 0);
            CampoGrava(h, "COM_ESSENCIA", QStringLiteral("S"));
            CampoGrava(h, "VENDA_ESTORNO", QStringLiteral("N"));
            for (const char* c :
                 {"DESCONTO_SERVICO", "PCDESCONTO_SERVICO", "DESCONTO_PRODUTOS", "TOTAL_DESCONTO", "TOTAL_JUROS",
                  "TOTAL_BRUTO", "TOTAL_SERVICO", "TOTAL_LIQUIDO", "TOT_ITENS", "TOTAL_CUSTO", "TOT_COMISSAO"})
                CampoGrava(h, c, 0);
            CampoGrava(h, "NR_PARCELAS", 1);
            CampoGrava(h, "DIAS_VENCIMENTO", 0);
            CampoGrava(h, "VL_ENTRADA", 0);
            for (const char* c :
                 {"NOTA_BC_ICMS", "NOTA_VL_ICMS", "NOTA_BC_ICMS_SUBST", "NOTA_VL_ICMS_SUBST", "NOTA_VL_FRETE",
                  "NOTA_VL_SEGURO", "NOTA_VL_OUTRAS_DESP", "NOTA_VL_IPI", "NOTA_TOT_REC_PARCIAL", "NOTA_QT_HOSP",
                  "NOTA_TOT_HOSP", "NOTA_QT_LAV", "NOTA_TOT_LAV", "NOTA_QT_LIG", "NOTA_TOT_LIG", "NOTA_QT_FRIG",
                  "NOTA_TOT_FRIG", "NOTA_TOT_RESTANTE"})
                CampoGrava(h, c, 0);
        }
        progress(true, count, 1);
        int step = 1;
        for (staged.First(); !staged.Eof(); staged.Next()) {
            auto text = [&staged](const char* c) { return staged.FieldByName(QLatin1String(c))->AsString().trimmed(); };
            auto number = [&staged](const char* c) { return staged.FieldByName(QLatin1String(c))->AsFloat(); };
            TField* tank = staged.FieldByName(QStringLiteral("TANQUES_CODIGO"));
            if (text("GERA_LMC") == QLatin1String("S") && !tank->IsNull()) {
                const QVariant found = db_->QueryValue(
                    QStringLiteral(
                        "select cad_tanques.tanques_codigo from cad_tanques where cad_tanques.tanques_codigo=?"),
                    {tank->Value()});
                if (!found.isValid()) throw TImportRefusal{QStringLiteral("Favor informar um tanque existente"), false};
            }
            TField* product = staged.FieldByName(QStringLiteral("COD_PRODUTO"));
            if (product->IsNull())
                throw TImportRefusal{QStringLiteral("Favor referenciar: ") +
                                         staged.FieldByName(QStringLiteral("PRECOMPRA_PRODUTO"))->AsString(),
                                     true};
            const QString ncm = ER::NcmRepair(text("NCM"), text("PRECOMPRA_NCM"));
            if (!ncm.isEmpty())
                db_->ExecSQL(QStringLiteral("UPDATE PRODUTOS SET PRODUTOS.NCM=? WHERE PRODUTOS.COD_PRODUTO=?"),
                             {ncm, product->Value()});
            if (tbVendaItem->State() != dsBrowse) tbVendaItem->Post();
            tbVendaItem->Append();
            TDataSet* l = tbVendaItem;
            const ER::TImportLine v =
                ER::ImportLine(number("PRECOMPRA_QTDEVENDA"), number("PRECOMPRA_TOTALCOMPRA"),
                               number("PRECOMPRA_UNITARIOCOMPRA_BRUTO"), number("PRECOMPRA_DESCONTO"));
            // The value and the tax situation first: the line's own tax handling runs on them,
            // and the staged taxes are written after it.
            CampoGrava(l, "CST", staged.FieldByName(QStringLiteral("PRECOMPRA_CST"))->Value());
            CampoGravaMoeda(l, "VL_VENDIDO", v.VlVendido);
            CampoGrava(l, "TIPOVENDAITEM", QStringLiteral("PRODUTO"));
            CampoGrava(l, "SERVICO", staged.FieldByName(QStringLiteral("PRODUTO_SISTEMA"))->Value());
            CampoGrava(l, "COD_PRODUTO", product->Value());
            CampoGrava(l, "QTDE", number("PRECOMPRA_QTDEVENDA"));
            CampoGrava(l, "QTDE_COMPRA", number("PRECOMPRA_QTDECOMPRADA"));
            CampoGrava(l, "UNIDADE_COMPRA", staged.FieldByName(QStringLiteral("PRECOMPRA_UNIDADE_COMPRA"))->Value());
            CampoGrava(l, "UNIDADE", staged.FieldByName(QStringLiteral("PRECOMPRA_UNIDADE_VENDA"))->Value());
            CampoGravaMoeda(l, "VL_CUSTO", v.VlCusto);
            CampoGravaMoeda(l, "VL_UNIT", v.VlUnit);
            CampoGravaMoeda(l, "VL_BRUTO", v.VlBruto);
            CampoGrava(l, "DESCONTO", number("PRECOMPRA_DESCONTO"));
            CampoGrava(l, "VL_SEGURO", number("PRECOMPRA_SEGURO"));
            CampoGrava(l, "VL_OUTRAS_DESP", number("PRECOMPRA_OUTROS"));
            CampoGrava(l, "VL_FRETE", number("PRECOMPRA_FRETE"));
            CampoGrava(l, "PC_ICMS_ST", number("PRECOMPRA_PCICMS_ST"));
            CampoGrava(l, "BC_ICMS_ST", number("PRECOMPRA_BCICMS_ST"));
            CampoGrava(l, "VL_ICMS_SUBST", number("PRECOMPRA_VLICMS_ST"));
            CampoGrava(l, "PC_ICMS", number("PRECOMPRA_PCICMS"));
            CampoGrava(l, "BC_ICMS", number("PRECOMPRA_BCICMS"));
            CampoGrava(l, "VL_ICMS", number("PRECOMPRA_VLICMS"));
            CampoGrava(l, "VL_IPI", number("PRECOMPRA_VLIPI"));
            CampoGrava(l, "COD_CFOP", staged.FieldByName(QStringLiteral("PRECOMPRA_CFOP"))->Value());
            progress(true, count, ++step);
        }
        if (tbVendaItem->State() != dsBrowse) tbVendaItem->Post();
    } catch (const TImportRefusal& refusal) {
        if (tbVendaItem->State() == dsInsert) tbVendaItem->Post();
        ImportWarning(refusal.Text);
        nfe.Recusada = true;
        if (refusal.HideProgress) progress(false, count, 0);
        return;
    } catch (const std::exception&) {
        if (tbVendaItem->State() != dsBrowse) tbVendaItem->Cancel();
        ImportWarning(QStringLiteral("Favor fracionar todos os produtos!"));
        nfe.Recusada = true;
        return;
    }
    progress(false, count, 0);

    // The header from the NF-e.
    CampoGrava(h, "DT_VENDA", rtl::DateTimeToQDateTime(nfe.Emissao));
    CampoGrava(h, "COD_CLIENTE", nfe.Fornecedor);
    {
        const QVariant name = db_->QueryValue(
            QStringLiteral("select clientes.nome_razao from clientes where clientes.cod_cliente=?"), {nfe.Fornecedor});
        const TNotifyEvent change = edtCliente->OnChange;
        edtCliente->OnChange = nullptr;
        edtCliente->SetText(name.toString());
        edtCliente->OnChange = change;
    }
    CampoGrava(h, "NOTA_DT_ENTRADA", rtl::DateTimeToQDateTime(ER::EntradaDate(nfe.Emissao, rtl::Date())));
    CampoGrava(h, "NF_ENTRADA", nfe.Numero);

    // One payable per duplicate.
    if (!tbPagar->Active()) tbPagar->Open();
    if (tbPagar->State() != dsBrowse) tbPagar->Cancel();
    tbPagar->First();
    while (!tbPagar->IsEmpty()) tbPagar->Delete();
    if (!nfe.Duplicatas.empty()) {
        CampoGrava(h, "FORMA_PAGAMENTO", QStringLiteral("OUTRO"));
        QString department;
        int departmentCode = -1;
        if (tbDepartamentos->Active() && !tbDepartamentos->IsEmpty()) {
            tbDepartamentos->First();
            department = CampoTexto(tbDepartamentos, "DEPARTAMENTO");
            departmentCode = tbDepartamentos->FieldByName(QStringLiteral("COD_DEPARTAMENTO"))->AsInteger();
        }
        const QDateTime saleDate =
            h->FieldByName(QStringLiteral("DT_VENDA"))->AsDateTime() > 0
                ? QDateTime(rtl::DateTimeToQDateTime(h->FieldByName(QStringLiteral("DT_VENDA"))->AsDateTime()).date(),
                            QTime(0, 0))
                : QDateTime();
        const int total = int(nfe.Duplicatas.size());
        for (int i = 0; i < total; ++i) {
            tbPagar->Append();
            CampoGrava(tbPagar, "TOT_PARCELAS", total);
            CampoGrava(tbPagar, "COD_DEPARTAMENTO", h->FieldByName(QStringLiteral("COD_DEPARTAMENTO"))->Value());
            CampoGrava(tbPagar, "COD_CLIENTE", h->FieldByName(QStringLiteral("COD_CLIENTE"))->Value());
            CampoGrava(tbPagar, "NOTAFISCAL", h->FieldByName(QStringLiteral("NOTA_FISCAL"))->Value());
            CampoGrava(tbPagar, "NOTA_FISCAL", h->FieldByName(QStringLiteral("NOTA_FISCAL"))->Value());
            CampoGrava(tbPagar, "NF", h->FieldByName(QStringLiteral("NF_ENTRADA"))->Value());
            CampoGrava(tbPagar, "COD_SETOR", -2);
            CampoGrava(tbPagar, "VLR_JUROS", 0);
            CampoGrava(tbPagar, "VLR_DESCONTO", 0);
            CampoGrava(tbPagar, "DS_USUARIO_C", dadosF ? QVariant(dadosF->UserLogin) : QVariant());
            CampoGrava(tbPagar, "DESCRICAO", QStringLiteral("COMPRA DE MERCADORIA"));
            CampoGrava(tbPagar, "DT_CONTAPAGAR", saleDate);
            CampoGrava(tbPagar, "NR_PARCELA", i + 1);
            CampoGrava(tbPagar, "DT_VENCIMENTO", rtl::DateTimeToQDateTime(nfe.Duplicatas[size_t(i)].Vencimento).date());
            CampoGravaMoeda(tbPagar, "VLR_PARCELA", nfe.Duplicatas[size_t(i)].Valor);
            CampoGrava(tbPagar, "BO_RECEBIDA", QStringLiteral("N"));
            tbPagar->Post();
            SetPickerText(FlatEdit7, QStringLiteral("COMPRAS"));
            SetPickerText(FlatEdit8, department);
            DepartamentoEscolhido = departmentCode;
        }
    }

    // The NF-e's expenses spread over the lines, as their header edits do on leaving them.
    const struct {
        const char* column;
        TDBEdit* edit;
    } expenses[] = {{"NOTA_VL_FRETE", edtVlFrete},
                    {"NOTA_VL_SEGURO", edtVlSeguro},
                    {"NOTA_VL_OUTRAS_DESP", edtVlOutrasDesp},
                    {"NOTA_VL_IPI", edtVlIpi}};
    for (const auto& e : expenses) {
        if (CampoNumero(h, e.column) <= 0) continue;
        TextoAoEntrar = QString();
        DespesaExit(e.edit);
    }
    staged.Close();
}
