/*
 * Small steps that read the sale header's row, work out a change and write it through
 * CadVendaCabecalhoEscrita::Grava, which sends it to the document's draft or to the dataset. Rules
 * and queries come from the neighbouring units; the functions here feed them the row's values and
 * carry out the answer. Nothing is kept between calls: the header is the shared state, so a column
 * must be written before a step that depends on it runs. Where the screen's handlers must not
 * react, its busy flag is held or the list's AfterScroll is suspended.
 */
#include "sales/CadVendaCabecalhoDados.h"

#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "sales/CadVendaBusy.h"
#include "sales/CadVendaCabecalhoEscrita.h"
#include "sales/CadVendaColeta.h"
#include "sales/CadVendaEstadoRules.h"
#include "sales/CadVendaNumbers.h"
#include "sales/CadVendaRules.h"
#include "sales/SaleDocumentHeader.h"

#include <QDate>
#include <QDateTime>

#include <cmath>

namespace CadVendaCabecalhoDados {

namespace L = CadVendaLeituras;
namespace R = CadVendaRules;


SaleDocumentHeader::THeaderChange Iniciais(bool estadia)
{
    // emplace() gives the employee column a default value, so it is set in the change; NOTA_SONFE
    // stays unset for a document that is not a stay.
    SaleDocumentHeader::THeaderChange c;
    if (estadia) c.NotaSonfe = QStringLiteral("S");
    c.BoLocacao = QStringLiteral("N");
    c.CodFuncionario.emplace();
    return c;
}

void LeNovoDocumento(TDatabase& db, const TDataSet& header, CadVendaCabecalho::TNovoDocumento& in)
{
    // in.Purchase must be filled in before the call: it decides whether a number is proposed, and
    // a purchase's ProposedNumber is left as it came.
    in.Issued = CampoTexto(&header, "STATUS_NOTA") == R::Valor::Emitida;
    in.Now = QDateTime::currentDateTime();
    if (!in.Purchase) in.ProposedNumber = CadVendaNumbers::ProposedSaleNumber(db);
}

void MostraDocumento(TTable& header, int key, bool& busy, bool relido)
{
    // The flag goes up before the filter moves the header and stays up through the Refresh, since
    // both can fire its events.
    TcadVendaBusy quiet(busy);
    CadVendaColeta::FiltraDocumento(header, key);
    if (relido) header.Refresh();
}

QVariant ReabreDetalhes(const TDataSet& header, std::initializer_list<TQuery*> details)
{
    // A new header may have no stored row yet, so an empty dataset still counts as a document
    // while its edit is open. Without a document the details are opened on -1 instead of a null
    // key. Pending cached changes are cancelled before each close, and each detail has its own
    // try, so one that fails does not keep the next from opening.
    const bool empty = header.IsEmpty() && !CadVendaCabecalhoEscrita::Editando(header);
    const QVariant key = empty ? QVariant() : header.FieldByName(QStringLiteral("NOTA_FISCAL"))->Value();
    for (TQuery* q : details) {
        try {
            if (q->Active()) {
                if (q->CachedUpdates()) q->CancelUpdates();
                q->Close();
            }
            q->ParamByName(QStringLiteral("pNotafiscal")).SetValue(key.isNull() ? QVariant(-1) : key);
            q->Open();
        } catch (const std::exception&) {
            // The detail stays closed; the sale goes on without it.
        }
    }
    return key;
}

void GravaOcupado(TDataSet& header, bool& busy, const TCampos& values)
{
    TcadVendaBusy quiet(busy);
    CadVendaCabecalhoEscrita::Grava(header, values);
}

void FormatoData(TDataSet& header)
{
    // Any direction other than an incoming one, an empty one included, gets the sale's format.
    if (TField* date = header.FindField(QStringLiteral("DT_VENDA")))
        date->DisplayFormat = CadVendaEstado::FormatoData(CampoTexto(&header, "ENTRADA_SAIDA") != R::Valor::Entrada);
}

void DataDaCompra(TDataSet& header)
{
    // A date-time counts days, with the time as the fraction: 45000.75 is floored to 45000,
    // midnight of the same day. A null date is left null.
    if (CampoTexto(&header, "ENTRADA_SAIDA") != R::Valor::Entrada) return;
    const TField* date = header.FieldByName(QStringLiteral("DT_VENDA"));
    if (date->IsNull()) return;
    SaleDocumentHeader::THeaderChange c;
    c.DtVenda = rtl::DateTimeToQDateTime(std::floor(date->AsDateTime()));
    CadVendaCabecalhoEscrita::Grava(header, c);
}

void Aprovacao(TDataSet& header, TDataSet* parcelas, bool aprovarAPrazo)
{
    // When the setting is off, or for a purchase, nothing is written and the approval keeps its
    // present value.
    if (CampoTexto(&header, "ENTRADA_SAIDA") != R::Valor::Entrada && aprovarAPrazo) {
        SaleDocumentHeader::THeaderChange c;
        c.VendaAprovado = CadVendaColeta::Aprovacao(parcelas, QDate::currentDate());
        CadVendaCabecalhoEscrita::Grava(header, c);
    }
}

void NumeroDefinitivo(TDatabase& db, TDataSet& header, bool digitado)
{
    // The source is chosen from the header as it stands before the write: its state, whether its
    // edit is a new document's, and the rental mark, where anything but S counts as no rental.
    CadVendaCabecalhoEscrita::Grava(
        header,
        CadVendaColeta::NumeroDefinitivo(
            db, R::DefinitiveNumberSource(R::TDocumentState::FromRow(header), CadVendaCabecalhoEscrita::Novo(header),
                                          CampoTexto(&header, "BO_LOCACAO") == QLatin1String("S"), digitado)));
}

void Comissao(TDataSet& header, const QString& campo)
{
    // The net total and both rates are read from the row, so the changed column must already be in
    // the header when this runs.
    CadVendaCabecalhoEscrita::Grava(header, SaleDocumentHeader::Commission(campo, CampoMoeda(&header, "TOTAL_LIQUIDO"),
                                                                           CampoNumero(&header, "FUNC_PC_VENDA"),
                                                                           CampoNumero(&header, "FUNC_PC_INDICACAO")));
}

void PcDoFuncionario(TDatabase& db, TDataSet& header, const QString& campo, const QVariant& employee)
{
    // Any other column name is taken as the referral commission, so callers pass only the two
    // commission columns.
    const bool sale = campo == QLatin1String("FUNC_COMISSAO_VENDA");
    CadVendaCabecalhoEscrita::Grava(header,
                                    SaleDocumentHeader::EmployeeRate(sale, L::PcFuncionario(db, employee, sale)));
}

TTotaisEdicao TotaisEdicao(double restante, double outras, bool parcelas)
{
    // With restante 150 and outras 20 the sale shows 130, the expenses 20 and the rest 150; the
    // instalments show 150, or 0 when there are none.
    const QString mask = QStringLiteral("###,###,##0.00");
    return {rtl::FormatFloat(mask, restante - outras), rtl::FormatFloat(mask, outras), rtl::FormatFloat(mask, restante),
            rtl::FormatFloat(mask, parcelas ? restante : 0)};
}

const char* Coluna(bool fornecedor) { return fornecedor ? "COD_FORNECEDOR" : "COD_CLIENTE"; }

bool Toma(TDataSet& header, bool fornecedor, const QVariant& code)
{
    if (!CadVendaCabecalhoEscrita::Editando(header)) return false;
    CadVendaCabecalhoEscrita::Grava(header, SaleDocumentHeader::Partner(fornecedor, code));
    return true;
}

void TomaDaGrade(TDataSet& header, bool fornecedor, const TDataSet& list)
{
    // The codes are compared as text first, so scrolling back to the partner already held writes
    // nothing. Toma checks that the header is in edit; its answer is not needed here.
    if (list.IsEmpty()) return;
    const QVariant code = list.FieldByName(QStringLiteral("COD_CLIENTE"))->Value();
    try {
        if (header.Active() && !code.isNull() && !CampoTexto(&list, "NOME_RAZAO").isEmpty() &&
            CampoTexto(&header, Coluna(fornecedor)) != code.toString())
            Toma(header, fornecedor, code);
    } catch (const std::exception&) {
        // The field keeps its value; the post checks it.
    }
}

TSaida Saida(const TDataSet& header, const TDataSet& list, bool fornecedor, const QString& text)
{
    // With no list row, a typed "Ana" gives Apaga if the header holds no partner and Fica if it
    // holds 12. With a row of code 15, its exact name gives Toma; another text gives ApagaQuieto
    // when the header holds 12 or nothing, and Fica when it holds 15.
    const QString held = CampoTexto(&header, Coluna(fornecedor));
    if (!list.Active() || list.IsEmpty()) return !text.isEmpty() && held.isEmpty() ? TSaida::Apaga : TSaida::Fica;
    if (text == CampoTexto(&list, "NOME_RAZAO")) return TSaida::Toma;
    return held != list.FieldByName(QStringLiteral("COD_CLIENTE"))->Value().toString() ? TSaida::ApagaQuieto
                                                                                       : TSaida::Fica;
}

CadVendaLeituras::TPlano PlanoDoCabecalho(TDatabase& db, const TDataSet& header)
{
    // An empty or non-numeric code converts to 0, so it returns here without a query.
    const int plan = CampoTexto(&header, "FORMAPGTO_CODIGO").toInt();
    if (plan < 1) return {};
    return CadVendaColeta::PlanoLido(db, plan).value_or(CadVendaLeituras::TPlano{});
}

CadVendaLeituras::TParceiros ParceirosDoCabecalho(TDatabase& db, const TDataSet& header, const QString& consumidor)
{
    return L::Parceiros(db, CampoTexto(&header, "COD_CLIENTE"), consumidor, CampoTexto(&header, "NOTA_IDENTIFICACAO"),
                        CampoTexto(&header, "COD_FORNECEDOR"));
}

bool SemCadastro(const TDataSet& header, const QString& consumidor)
{
    return CadVendaCabecalho::SemCadastro(CampoTexto(&header, "COD_CLIENTE"), consumidor,
                                          CampoTexto(&header, "NOTA_IDENTIFICACAO"));
}

CadVendaLeituras::TParceiro ParceiroDoCabecalho(TDatabase& db, const TDataSet& header, const TDataSet& list,
                                                const QString& ramo, const QString& consumidor)
{
    // Designated initializers must follow the order in which the struct declares its members. An
    // empty employee in the list's row becomes 0.
    return L::Parceiro(db, {.Ramo = ramo,
                            .Consumidor = consumidor,
                            .Cliente = header.FieldByName(QStringLiteral("COD_CLIENTE"))->Value(),
                            .Fornecedor = header.FieldByName(QStringLiteral("COD_FORNECEDOR"))->Value(),
                            .Inserindo = CadVendaCabecalhoEscrita::Novo(header),
                            .FuncionarioLista = CampoTexto(&list, "COD_FUNCIONARIO").toInt(),
                            .ClienteLista = CampoTexto(&list, "COD_CLIENTE")});
}

bool ReabreLista(TQuery& list, const QVariant& code)
{
    // Closing, opening and locating can each fire AfterScroll, so the handler is held off until
    // the function returns. The list keeps this wider SQL afterwards.
    const CadVendaColeta::TSemEventos quiet(list, {&TDataSet::AfterScroll});
    list.Close();
    list.SQL.SetText(R::CustomerListSql(R::TCustomerListMode::FullActive, false));
    list.Open();
    return list.Locate(QStringLiteral("COD_CLIENTE"), code);
}

TNaLista NaLista(TQuery& list, const QVariant& code)
{
    if (!ReabreLista(list, code)) return {};
    return {true, CampoTexto(&list, "NOME_RAZAO"),
            rtl::Currency(list.FieldByName(QStringLiteral("CLI_VL_LIMITE_MENSAL"))->AsFloat()),
            rtl::Currency(list.FieldByName(QStringLiteral("CLI_CREDITO"))->AsFloat())};
}

TNaLista NaLista(TQuery& list, TDataSet& header, bool& busy)
{
    // On a miss the customer column is written empty, so the header does not go on naming a
    // customer the list lacks.
    const TNaLista c = NaLista(list, header.FieldByName(QStringLiteral("COD_CLIENTE"))->Value());
    if (!c.Encontrado) GravaOcupado(header, busy, SaleDocumentHeader::Partner(false, QVariant()).Columns());
    return c;
}

void Procura(TQuery& list, bool todos, bool fornecedor, const QString& text, const QString& supplierText)
{
    // The query is closed before its search is prepared anew. A text of digits such as "123" is
    // also looked up as a code; if no row has it, the list simply stays where it opened.
    list.Close();
    L::PreparaListaClientes(list, todos, fornecedor, text, supplierText);
    list.Open();
    if (R::AllDigits(text)) list.Locate(QStringLiteral("COD_CLIENTE"), text.toLongLong());
}

void NoCliente(TQuery& list, const TDataSet& header)
{
    if (list.Active())
        list.Locate(QStringLiteral("COD_CLIENTE"), header.FieldByName(QStringLiteral("COD_CLIENTE"))->Value());
}

void ClienteNasParcelas(const TDataSet& header, std::initializer_list<TDataSet*> money)
{
    const QVariant customer = header.FieldByName(QStringLiteral("COD_CLIENTE"))->Value();
    for (TDataSet* rows : money) CadVendaColeta::ClienteNasLinhas(rows, customer);
}

TChecagem Checagem(TDatabase& db, const TChecagemIn& in)
{
    namespace H = CadVendaCabecalho;
    // A wrong CFOP returns at once, leaving the partner, register and refusal at their defaults,
    // so the caller must test CfopErrado first.
    TChecagem c;
    if (L::CfopDoDocumento(db, in.Tipo, in.Nota, H::CfopDeOutroDestino(in.Proprio.Uf, in.UfEmpresa))) {
        c.CfopErrado = true;
        return c;
    }
    // in.Proprio must be the register of in.Cliente, because it is reused when the document checks
    // that same partner. The walk-in refusal then goes by the code of the register checked, which
    // under an agreement is not the header's customer.
    c.Parceiro = L::ParceiroDoDocumento(db, in.Nota, in.Cliente);
    c.Cadastro = c.Parceiro == in.Cliente ? in.Proprio : L::ClienteFiscal(db, c.Parceiro);
    c.Recusa = H::RecusaConsumidor(in.Tipo, c.Cadastro.Codigo, in.Remetente, in.Consumidor);
    return c;
}

} // namespace CadVendaCabecalhoDados
