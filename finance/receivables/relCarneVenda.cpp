// The sale screen's "&Imprimir Carnê" and "Imprimir &Promissória": the booklet and the promissory
// note of the sale being entered, from its instalment table and its customer.

#include "core/DadosU.h"
#include "core/principalU.h"
#include "finance/receivables/ReceberRules.h"
#include "finance/receivables/relCarneU.h"
#include "finance/receivables/relPromissoria2.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Paths.h"
#include "sales/CadVendaAcesso.h"

#include <QFile>

namespace relCarneU {

QList<CarneRules::TParcela> DaVenda(TcadVendaF& f)
{
    QList<CarneRules::TParcela> out;
    TDataSet* t = CadVendaAcesso::tbParcelas(f);
    if (!t->Active() || t->IsEmpty()) return out;
    auto texto = [](TDataSet* ds, const char* n) {
        TField* x = ds && ds->Active() ? ds->FindField(QLatin1String(n)) : nullptr;
        return x ? x->AsString().trimmed() : QString();
    };
    CarneRules::TParcela base;
    TDataSet* c = CadVendaAcesso::qryListaClientes(f);
    base.Nome = CadVendaAcesso::edtCliente(f)->Text().trimmed();
    base.Fantasia = texto(c, "FANTASIA");
    base.TipoCliente = texto(c, "TIPO_CLIENTE");
    base.CpfCnpj = texto(c, "CPF_CNPJ");
    base.Endereco = texto(c, "ENDERECO_RESIDENCIAL");
    base.Numero = texto(c, "NR_RESIDENCIAL");
    base.Referencia = texto(c, "REFERENCIA_RESIDENCIAL");
    base.Bairro = texto(c, "BAIRRO_RESIDENCIAL");
    base.BairroNome = texto(c, "BAIRRO_NOME");
    base.Municipio = texto(c, "NOME_MUNICIPIO");
    base.Uf = texto(c, "UF");
    base.Cep = texto(c, "CEP_RESIDENCIAL");
    base.Telefone = texto(c, "TELEFONE_RESIDENCIAL");
    base.Celular = texto(c, "CELULAR");
    const int total = texto(CadVendaAcesso::tbClientes(f), "NR_PARCELAS").toInt();
    const int keep = t->RecNo();
    for (t->First(); !t->Eof(); t->Next()) {
        CarneRules::TParcela p = base;
        auto data = [&](const char* n) {
            TField* x = t->FindField(QLatin1String(n));
            return x && !x->IsNull() ? x->AsDateTime() : rtl::TDateTime(0);
        };
        p.Vencimento = data("DT_VENCIMENTO");
        p.DtVenda = data("DT_VENDA");
        p.Nf = texto(t, "NF");
        p.Parcela = texto(t, "PARCELA").toInt();
        p.TotalParcelas = std::max(total, p.Parcela);
        if (TField* v = t->FindField(QStringLiteral("VL_PARCELA"))) p.VlParcela = rtl::Currency(v->AsFloat());
        out << p;
    }
    if (keep > 0) t->SetRecNo(keep);
    return out;
}

void RegisterScreens()
{
    PrincipalScreens::Register(QStringLiteral("TrelCarneF"), [](TprincipalF&) {
        if (!cadVendaF || !dadosF) return;
        const QList<CarneRules::TParcela> rows = DaVenda(*cadVendaF);
        if (rows.isEmpty()) return;
        TDatabase& db = *dadosF->Dados;
        const QString fantasia =
            db.QueryValue(QStringLiteral("SELECT FANTASIA FROM EMPRESA WHERE COD_EMPRESA = ?"), {dadosF->CompanyCode})
                .toString();
        TrelCarneF rel(rows, fantasia, ReceberRules::ReadJuros(db).PcMes.value_or(0));
        if (!rel.Preview()) MessageDlg(rel.ErrorText(), mtInformation, {mbOK});
    });
    PrincipalScreens::Register(QStringLiteral("TrelPromissoria2F"), [](TprincipalF&) {
        if (!cadVendaF || !dadosF) return;
        const QList<CarneRules::TParcela> rows = DaVenda(*cadVendaF);
        if (rows.isEmpty()) return;
        TDatabase& db = *dadosF->Dados;
        CarneRules::TEmpresa e;
        TQuery q(&db);
        q.SQL.SetText(
            QStringLiteral("SELECT RAZAO_SOCIAL, CNPJ, CIDADE, ESTADO FROM EMPRESA WHERE COD_EMPRESA = :pEmpresa"));
        q.ParamByName(QStringLiteral("pEmpresa")).SetAsInteger(dadosF->CompanyCode);
        q.Open();
        if (!q.IsEmpty())
            e = {q.Fields(0)->AsString(), q.Fields(1)->AsString(), q.Fields(2)->AsString(), q.Fields(3)->AsString()};
        q.Close();
        TrelPromissoria2F rel(rows, e, ReceberRules::ReadJuros(db).PcMes.value_or(0));
        const QString picture = win::MapPath(QStringLiteral("c:\\rivurudi\\mirav\\imagens\\promissoria.bmp"));
        if (QFile::exists(picture)) rel.imgPromissoria->LoadFromFile(picture);
        if (!rel.Preview()) MessageDlg(rel.ErrorText(), mtInformation, {mbOK});
    });
}

} // namespace relCarneU
