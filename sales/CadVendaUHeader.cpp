// The events of the header dataset: the key and defaults of a new document, what an edit starts,
// what a post completes (the definitive number among them), the reload of everything that depends
// on the shown document, the commands' enabling by state, the reactions to single field changes and
// the direction check between the sale and the purchase layout.

#include "core/DadosU.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/data/StatementCache.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/CadVendaCampos.h"
#include "sales/CadVendaNumbers.h"
#include "sales/CadVendaRules.h"
#include "sales/CadVendaU.h"
#include "sales/SalesScreens.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <cmath>

namespace {

namespace R = CadVendaRules;

constexpr TColor kFiscalPending = TColor(16757606); // not issued
constexpr TColor kFiscalIssued = TColor(16449335);
constexpr TColor kPickerOn = TColor(65535);
constexpr TColor kPickerOff = TColor(16442840);

bool HdrExitDigit(const QString& cfop)
{
    const QString c = cfop.trimmed();
    return !c.isEmpty() && (c[0] == QLatin1Char('5') || c[0] == QLatin1Char('6') || c[0] == QLatin1Char('7'));
}


void HdrOpenGuarded(TDataSet* s)
{
    try {
        if (!s->Active()) s->Open();
    } catch (const std::exception&) {
        // Stays closed; the others go on.
    }
}

void HdrReopen(TQuery* q, const QVariant& key)
{
    try {
        if (q->Active()) {
            if (q->CachedUpdates()) q->CancelUpdates();
            q->Close();
        }
        q->ParamByName(QStringLiteral("pNotafiscal")).SetValue(key.isNull() ? QVariant(-1) : key);
        q->Open();
    } catch (const std::exception&) {
        // The list stays closed; the sale goes on without it.
    }
}

} // namespace

// ---- New row --------------------------------------------------------------------------------------

void TcadVendaF::tbClientesNewRecord(TDataSet* DataSet)
{
    const qint64 drawn =
        db_->QueryValue(
               QStringLiteral("select first 1 cast(GEN_ID(GEN_VENDA_ID,1) as integer) AS NOVOID from RDB$DATABASE"))
            .toLongLong();
    DataSet->FieldByName(QStringLiteral("NOTA_FISCAL"))->SetAsInteger(R::KeyFromDrawn(drawn));
}

void TcadVendaF::tbClientesAfterInsert(TDataSet* DataSet)
{
    TDataSet* h = DataSet;
    EstadoInsercao = true;
    NumeroAnterior = 0;
    const bool purchase = principalF && principalF->PurchaseMode;
    const QString business = RamoAtividade();
    const bool stay = (dadosF && dadosF->ModoEstadia) || ModoEstadia;
    if (!purchase &&
        (CampoTexto(h, "BO_ORCAMENTO") == QLatin1String("N") || business == QLatin1String("LOJA DE ROUPA")) &&
        CompanyText("EMPRESA_SEMESTOQUE") == QLatin1String("S"))
        QuantidadesPendentes.clear();
    for (TButton* b : {btnNfe, btnNfce, btnCte}) b->SetColor(kFiscalPending);
    CFOPAlterado = false;
    DescontoValorProduto = true;
    FuncionarioEscolhido = GrupoEscolhido = VeiculoEscolhido = DepartamentoEscolhido = -1;
    if (stay) CampoGrava(h, "NOTA_SONFE", QStringLiteral("S"));
    CampoGrava(h, "BO_LOCACAO", QStringLiteral("N"));
    CampoGrava(h, "COD_FUNCIONARIO", QVariant());
    PlanoEscolhido = {};
    TcadVendaBusy busy(Ocupado);
    HdrOpenGuarded(tbVendaItem);
    HdrOpenGuarded(tbVendaitemCompl);
    const QString user = UserText("CODIGO");
    if (!user.isEmpty()) CampoGrava(h, "USUARIO_CODIGO", user.toInt());
    const QString employee = UserText("COD_FUNCIONARIO");
    if (UserText("SUGERIR_COMISSAO") == QLatin1String("S") && !purchase && employee.toInt() > 0 &&
        CompanyText("EMPRESA_PERGUNTARQUEMPAGOU") != QLatin1String("S"))
        CampoGrava(h, "COD_FUNCIONARIO", employee.toInt());
    const QString login = UserText("LOGIN");
    StatusBar1->SetPanelText(1, login.isEmpty() ? QString() : QStringLiteral("USUÁRIO QUE FEZ A VENDA: ") + login);
    CampoGrava(h, "DT_LCTO", QDateTime::currentDateTime());
    for (const char* c : {"VOLUME_PESOLIQUIDO",  "VOLUME_PESOBRUTO",   "FUNC_PC_VENDA",
                          "FUNC_VL_VENDA",       "FUNC_PC_INDICACAO",  "FUNC_VL_INDICACAO",
                          "DESCONTO_SERVICO",    "PCDESCONTO_SERVICO", "DESCONTO_PRODUTOS",
                          "TOTAL_DESCONTO",      "TOTAL_JUROS",        "TOTAL_BRUTO",
                          "TOTAL_SERVICO",       "TOTAL_LIQUIDO",      "TOT_ITENS",
                          "TOTAL_CUSTO",         "TOT_COMISSAO",       "VL_ENTRADA",
                          "NOTA_BC_ICMS",        "NOTA_VL_ICMS",       "NOTA_BC_ICMS_SUBST",
                          "NOTA_VL_ICMS_SUBST",  "NOTA_VL_FRETE",      "NOTA_VL_SEGURO",
                          "NOTA_VL_OUTRAS_DESP", "NOTA_VL_IPI",        "NOTA_TOT_REC_PARCIAL",
                          "NOTA_QT_HOSP",        "NOTA_TOT_HOSP",      "NOTA_QT_LAV",
                          "NOTA_TOT_LAV",        "NOTA_QT_LIG",        "NOTA_TOT_LIG",
                          "NOTA_QT_FRIG",        "NOTA_TOT_FRIG",      "NOTA_TOT_RESTANTE",
                          "PC_DESCONTO"})
        CampoGrava(h, c, 0);
    CampoGrava(h, "COM_ESSENCIA", QStringLiteral("S"));
    CampoGrava(h, "VENDA_ESTORNO", QStringLiteral("N"));
    CampoGrava(h, "NR_PARCELAS", 1);
    CampoGrava(h, "DIAS_VENCIMENTO", 0);
    CampoGrava(h, "NOTA_SIT_DOCUMENTO", QStringLiteral("1 - NORMAL"));
    if (dadosF && dadosF->qryECF && dadosF->qryECF->Active() && !dadosF->qryECF->IsEmpty())
        CampoGrava(h, "ECF_CODIGO", dadosF->qryECF->FieldByName(QStringLiteral("ECF_CODIGO"))->Value());
    if (dadosF && dadosF->DepartmentCode > 0) CampoGrava(h, "COD_DEPARTAMENTO", dadosF->DepartmentCode);
    CampoGrava(h, "FORMA_PAGAMENTO", QVariant());
    CampoGrava(h, "FORMAPGTO_CODIGO", QVariant());
    if (!purchase) {
        QString freight = QStringLiteral("1 - CONTRATAÇÃO DO FRETE POR CONTA DO DESTINATÁRIO (FOB)");
        const QString station = ModeloFreteEstacao();
        if (!station.isEmpty()) freight = station;
        CampoGrava(h, "FRETE", freight);
    } else {
        CampoGrava(h, "FRETE", QStringLiteral("9 - SEM OCORRÊNCIA DE TRANSPORTE"));
    }
    CampoGrava(h, "STATUS", R::Valor::Normal);
    CampoGrava(h, "TIPO_NOTA", R::Valor::Normal);
    const bool issued = CampoTexto(h, "STATUS_NOTA") == R::Valor::Emitida;
    if (purchase) {
        CampoGrava(h, "ENTRADA_SAIDA", R::Valor::Entrada);
        pnlPagarLateral->SetVisible(true);
        if (!issued) CampoGrava(h, "STATUS_NOTA", R::Valor::Compra);
    } else {
        CampoGrava(h, "ENTRADA_SAIDA", R::Valor::Saida);
        if (!issued) CampoGrava(h, "STATUS_NOTA", R::Valor::Venda);
    }
    const QDateTime now = QDateTime::currentDateTime();
    const bool handsDates = business == QLatin1String("HOTEL") || business == QLatin1String("ESTACIONAMENTO") ||
                            business == QStringLiteral("CAÇAMBAS");
    if (handsDates) {
        if (principalF && principalF->DataVendaEntregue > 0) {
            CampoGrava(h, "DT_VENDA", rtl::DateTimeToQDateTime(principalF->DataVendaEntregue));
            CampoGrava(h, "NOTA_DT_ENTRADA", rtl::DateTimeToQDateTime(principalF->DataEntradaEntregue));
        } else {
            CampoGrava(h, "DT_VENDA", now);
        }
    } else {
        CampoGrava(h, "DT_VENDA", purchase ? QDateTime(now.date(), QTime(0, 0)) : now);
    }
    CampoGrava(h, "DT_1VENCIMENTO", QDateTime(now.date(), QTime(0, 0)));
    CampoGrava(h, "VENDEDOR", login);
    const QString cfop = CompanyText(purchase ? "COD_CFOP_COMPRA_DENTRO" : "COD_CFOP");
    CampoGrava(h, "COD_CFOP", cfop.isEmpty() ? QVariant() : QVariant(cfop));
    if (purchase) {
        SetPickerText(FlatEdit7, QStringLiteral("COMPRAS"));
        GrupoEscolhido = -2;
        try {
            TQuery q(db_);
            q.SQL.SetText(QStringLiteral(
                "select first 1 cod_departamento, departamento from departamentos order by cod_departamento"));
            q.Open();
            if (!q.Eof()) {
                DepartamentoEscolhido = q.Fields(0)->AsInteger();
                SetPickerText(FlatEdit8, q.Fields(1)->AsString());
            }
        } catch (const std::exception&) {
            // No department: the picker stays empty for the user to choose.
        }
    } else {
        CampoGrava(h, "NF", CadVendaNumbers::ProposedSaleNumber(*db_));
    }
    const bool startsOpen = business == QLatin1String("HOTEL") ||
                            (business == QStringLiteral("CAÇAMBAS") && ModoCheckIn) ||
                            (dadosF && (dadosF->ModoEstadia || dadosF->StartAsQuote));
    const bool outgoing = CampoTexto(h, "ENTRADA_SAIDA") == R::Valor::Saida;
    if (startsOpen && outgoing) {
        CampoGrava(h, "BO_ORCAMENTO", QStringLiteral("S"));
        CampoGrava(h, "NF", QVariant());
    } else {
        CampoGrava(h, "BO_ORCAMENTO", QStringLiteral("N"));
        if (!user.isEmpty()) CampoGrava(h, "USUARIO_ENCERROU", user.toInt());
    }
    CampoGrava(h, "VENDA_ENTRADA_AVISTA", QStringLiteral("N"));
    if (business == QStringLiteral("LABORATÓRIO"))
        CampoGrava(h, "FORMA_PAGAMENTO", QStringLiteral("NÃO GERAR COBRANÇA"));
    btnIncluirItem->SetEnabled(LinhaForm != nullptr);
    btnFaturar->SetEnabled(true);
}

QString TcadVendaF::ModeloFreteEstacao() const
{
    if (!dadosF) return QString();
    // The station's "config.ini", whatever the case of its name.
    const QDir folder(dadosF->WorkingFolder());
    QFileInfoList files{QFileInfo(folder.filePath(QStringLiteral("config.ini")))};
    files += folder.entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo& f : files)
        if (f.exists() && f.fileName().compare(QLatin1String("config.ini"), Qt::CaseInsensitive) == 0) {
            rtl::TIniFile ini(f.absoluteFilePath());
            return ini.ReadString(QStringLiteral("CONFIG"), QStringLiteral("MODELO_FRETE"), QString()).trimmed();
        }
    return QString();
}

void TcadVendaF::SetPickerText(TEdit* picker, const QString& text)
{
    const TNotifyEvent change = picker->OnChange;
    picker->OnChange = nullptr;
    picker->SetText(text);
    picker->OnChange = change;
}

// ---- Edit -----------------------------------------------------------------------------------------

void TcadVendaF::tbClientesAfterEdit(TDataSet* DataSet)
{
    TDataSet* h = DataSet;
    EstadoInsercao = false;
    const bool outgoing = CampoTexto(h, "ENTRADA_SAIDA") == R::Valor::Saida;
    if (outgoing &&
        (CampoTexto(h, "BO_ORCAMENTO") == QLatin1String("N") || RamoAtividade() == QLatin1String("LOJA DE ROUPA")) &&
        CompanyText("EMPRESA_SEMESTOQUE") == QLatin1String("S"))
        QuantidadesPendentes.clear();
    TipoAoEditar = CampoTexto(h, "BO_ORCAMENTO");
    CFOPAlterado = false;
    FuncionarioEscolhido = GrupoEscolhido = VeiculoEscolhido = DepartamentoEscolhido = -1;
    EraOrcamento = TipoAoEditar == QLatin1String("S");
    if (CampoTexto(h, "BO_LOCACAO") == QLatin1String("S")) NFLocacaoAoEditar = CampoTexto(h, "NF");
    DescontoValorProduto = CampoNumero(h, "TOTAL_DESCONTO") == 0;
    Ocupado = false;
    MaiorColuna = db_->QueryValue(QStringLiteral("select max(cad_colunas.colunas_codigo) as total from cad_colunas "
                                                 "where cad_colunas.nota_fiscal=?"),
                                  {h->FieldByName(QStringLiteral("NOTA_FISCAL"))->Value()})
                      .toInt();
    const bool instalments = tbParcelas->Active() && !tbParcelas->IsEmpty();
    const double rest = CampoNumero(h, "NOTA_TOT_RESTANTE");
    const double other = CampoNumero(h, "NOTA_VL_OUTRAS_DESP");
    if (instalments) {
        pnlParcelasAlterar->SetVisible(true);
        btnAlterarVencValores->SetEnabled(true);
        CampoGrava(h, "NOTA_TOT_RESTANTE", CampoNumero(h, "TOTAL_LIQUIDO") - CampoNumero(h, "NOTA_TOT_REC_PARCIAL"));
    }
    const double restNow = CampoNumero(h, "NOTA_TOT_RESTANTE");
    const QString mask = QStringLiteral("###,###,##0.00");
    lblValorVenda->SetCaption(rtl::FormatFloat(mask, (instalments ? restNow : rest) - other));
    lblJurosParcelas->SetCaption(rtl::FormatFloat(mask, other));
    lblValorLiquido->SetCaption(rtl::FormatFloat(mask, instalments ? restNow : rest));
    lblSomaParcelas->SetCaption(rtl::FormatFloat(mask, instalments ? restNow : 0));
}

// ---- Post -----------------------------------------------------------------------------------------

void TcadVendaF::tbClientesBeforePost(TDataSet* DataSet)
{
    TDataSet* h = DataSet;
    const bool outgoing = CampoTexto(h, "ENTRADA_SAIDA") != R::Valor::Entrada;
    // A purchase keeps the date only.
    if (!outgoing) {
        TField* date = h->FieldByName(QStringLiteral("DT_VENDA"));
        if (!date->IsNull()) date->SetAsDateTime(std::floor(date->AsDateTime()));
    }
    if (outgoing && CompanyText("APROVARAPRAZO") == QLatin1String("S")) {
        int count = 0;
        QDate due;
        if (tbParcelas->Active()) {
            for (tbParcelas->First(); !tbParcelas->Eof(); tbParcelas->Next()) {
                if (count == 0) {
                    TField* f = tbParcelas->FieldByName(QStringLiteral("DT_VENCIMENTO"));
                    if (!f->IsNull()) due = rtl::DateTimeToQDateTime(f->AsDateTime()).date();
                }
                ++count;
            }
        }
        CampoGrava(h, "VENDA_APROVADO", R::CreditApproval(count, due, QDate::currentDate()));
    }
    ClienteNasParcelas();
    ChaveGravando = h->FieldByName(QStringLiteral("NOTA_FISCAL"))->AsInteger();
    CampoGrava(h, "FORMAPGTO_CODIGO",
               PlanoEscolhido.Codigo > 0 && rbFixas->Checked() ? QVariant(PlanoEscolhido.Codigo) : QVariant());
    if (Label4->Caption() == QStringLiteral("Sem cadastro*")) {
        CampoGrava(h, "NOTA_IDENTIFICACAO", edtCliente->Text());
        const QString consumer = CompanyText("EMPRESA_COD_CONSUMIDOR");
        CampoGrava(h, "COD_CLIENTE", consumer.isEmpty() ? QVariant() : QVariant(consumer.toInt()));
    }
    if (CampoTexto(h, "USUARIO_CODIGO").isEmpty()) {
        const QString user = UserText("CODIGO");
        if (!user.isEmpty()) CampoGrava(h, "USUARIO_CODIGO", user.toInt());
    }
    CampoGrava(h, "DEVOLUCAO", R::DevolucaoOnPost(pnlFiscalCompra->Visible(), !outgoing));
    // The definitive number of a new document, drawn now so that two stations never share one.
    const R::TDocumentState state = R::TDocumentState::FromRow(*h);
    const bool inserting = h->State() == dsInsert;
    switch (R::DefinitiveNumberSource(state, inserting, CampoTexto(h, "BO_LOCACAO") == QLatin1String("S"),
                                      !NumeroDigitado.isEmpty())) {
    case R::TNumberSource::Generator: CampoGrava(h, "NF", CadVendaNumbers::DrawSaleNumber(*db_)); break;
    case R::TNumberSource::Rental: CampoGrava(h, "NF", CadVendaNumbers::NextRentalNumber(*db_)); break;
    case R::TNumberSource::Quote: CampoGrava(h, "NR_ORCAMENTO", CadVendaNumbers::DefinitiveQuoteNumber(*db_)); break;
    case R::TNumberSource::None: break;
    }
    for (TDataSet* s : std::initializer_list<TDataSet*>{tbTransporte, tbMDFe})
        if (s->Active() && (s->State() == dsEdit || s->State() == dsInsert)) s->Post();
}

void TcadVendaF::tbClientesAfterPost(TDataSet*)
{
    const QString filter = QStringLiteral("NOTA_FISCAL=") + QString::number(ChaveGravando);
    if (tbClientes->Filter() != filter) {
        TcadVendaBusy busy(Ocupado);
        tbClientes->SetFilter(filter);
        tbClientes->SetFiltered(true);
    }
    IniciandoEdicao = false;
}

// ---- After scroll ---------------------------------------------------------------------------------

void TcadVendaF::FiltroParcelas()
{
    const bool open = CampoTexto(tbClientes, "BO_ORCAMENTO") == QLatin1String("S");
    tbParcelas->SetFilter(
        open ? QStringLiteral("(STATUS IS NULL OR STATUS<>'PARCIAL' or STATUS='') OR (STATUS='OCULTA')")
             : QStringLiteral("(STATUS IS NULL OR STATUS<>'PARCIAL' or STATUS='') and (STATUS<>'OCULTA')"));
    tbParcelas->SetFiltered(true);
}

void TcadVendaF::MostraParceiros()
{
    TDataSet* h = tbClientes;
    const QString consumer = CompanyText("EMPRESA_COD_CONSUMIDOR");
    const QString customer = CampoTexto(h, "COD_CLIENTE");
    ListarTodosClientes = !customer.isEmpty();
    auto nameOf = [this](const QString& code) {
        if (code.isEmpty()) return QVariant();
        return data::CachedValue(
            *db_, QStringLiteral("select nome_razao from clientes where cod_cliente=? and cli_status='ATIVO'"),
            {code.toInt()});
    };
    auto show = [](TEdit* e, const QString& text) {
        const TNotifyEvent change = e->OnChange;
        e->OnChange = nullptr;
        e->SetText(text);
        e->OnChange = change;
    };
    const bool walkIn = !customer.isEmpty() && customer == consumer && !CampoTexto(h, "NOTA_IDENTIFICACAO").isEmpty();
    if (walkIn) {
        Label4->SetCaption(QStringLiteral("Sem cadastro*"));
        SemCadastro = true;
        show(edtCliente, CampoTexto(h, "NOTA_IDENTIFICACAO"));
    } else if (!customer.isEmpty()) {
        const QVariant name = nameOf(customer);
        ClienteEncontrado = !name.isNull();
        show(edtCliente, name.toString());
        if (qryListaClientes->Active()) qryListaClientes->Close();
        // A search may have left the list on another statement.
        qryListaClientes->SQL.SetText(R::CustomerListSql(R::TCustomerListMode::ByCode, false));
        qryListaClientes->ParamByName(QStringLiteral("pCliente")).SetAsInteger(customer.toInt());
        HdrOpenGuarded(qryListaClientes);
    } else {
        show(edtCliente, QString());
    }
    const QString supplier = CampoTexto(h, "COD_FORNECEDOR");
    ListarTodosFornecedores = !supplier.isEmpty();
    const QVariant supplierName = nameOf(supplier);
    FornecedorEncontrado = !supplierName.isNull();
    show(edtFornecedor, supplierName.toString());
}

void TcadVendaF::tbClientesAfterScroll(TDataSet* DataSet)
{
    if (Ocupado || !DataSet->Active()) return;
    TDataSet* h = DataSet;
    const bool empty = h->IsEmpty() && h->State() == dsBrowse;
    const bool outgoing = CampoTexto(h, "ENTRADA_SAIDA") != R::Valor::Entrada;
    EstadoMudou = false;
    IniciandoEdicao = false;
    if (tsFormaPagamento->TabVisible()) {
        SomaPgto();
        AdmCartao();
    }
    if (TField* date = h->FindField(QStringLiteral("DT_VENDA")))
        date->DisplayFormat = outgoing ? QStringLiteral("DD/MM/YY HH:MM") : QStringLiteral("DD/MM/YY");
    if (outgoing) SomaRemovidos();
    for (TControl* c : std::initializer_list<TControl*>{edtFormaPgto, lblFormaPgto, rbFixas, rbOutras})
        c->SetVisible(outgoing);
    const QVariant key = empty ? QVariant() : h->FieldByName(QStringLiteral("NOTA_FISCAL"))->Value();
    for (TQuery* q : {tbDevolucao, tbTransporte, tbMDFe}) HdrReopen(q, key);
    CarregaProdutosLinhas();
    FiltroParcelas();
    const int plan = CampoTexto(h, "FORMAPGTO_CODIGO").toInt();
    PlanoEscolhido = {};
    if (plan < 1) {
        edtFormaPgto->SetText(QString());
    } else {
        try {
            TQuery q(db_);
            q.SQL.SetText(QStringLiteral(
                "select "
                "cad_formapgto.formapgto_descricao,cad_formapgto.formapgto_juros,cad_formapgto.formapgto_adicional, "
                "cad_formapgto.FORMAPGTO_PARCELAS,cad_formapgto.FORMAPGTO_ENTRADA,cad_formapgto.FORMAPGTO_PCENTRADA, "
                "cad_formapgtoitem.formapgto_dias "
                "from cad_formapgto "
                "left join cad_formapgtoitem on ((cad_formapgto.formapgto_codigo=cad_formapgtoitem.formapgto_codigo) "
                "and "
                "(cad_formapgtoitem.formapgto_parcela=1)) "
                "where cad_formapgto.formapgto_codigo=:pCodigo"));
            q.ParamByName(QStringLiteral("pCodigo")).SetAsInteger(plan);
            q.Open();
            if (!q.Eof()) {
                PlanoEscolhido.Codigo = plan;
                PlanoEscolhido.Juros = rtl::Currency(q.Fields(1)->AsFloat());
                PlanoEscolhido.Adicional = rtl::Currency(q.Fields(2)->AsFloat());
                PlanoEscolhido.Parcelas = q.Fields(3)->AsInteger();
                PlanoEscolhido.Entrada = q.Fields(4)->AsString().trimmed() == QLatin1String("S");
                PlanoEscolhido.PcEntrada = rtl::Currency(q.Fields(5)->AsFloat());
                PlanoEscolhido.Dias = q.Fields(6)->AsInteger();
            }
        } catch (const std::exception&) {
            // No plan: the chosen plan stays as it was.
        }
    }
    if (!empty) MostraParceiros();
    else {
        edtCliente->SetText(QString());
        edtFornecedor->SetText(QString());
    }
    if (edtFormaPgto->Visible() && CampoTexto(h, "FORMAPGTO_CODIGO").isEmpty()) {
        const TNotifyEvent click = rbOutras->OnClick;
        rbOutras->OnClick = nullptr;
        rbOutras->SetChecked(true);
        rbOutras->OnClick = click;
    }
    const bool commission = outgoing && CompanyText("COMISSAO_INDICACAO") == QLatin1String("S");
    pnlComissao->SetVisible(commission);
    if (commission) pnlComissao->SetHeight(82);
    dsClientesStateChange(dsClientes);
    TcadVendaBusy busy(Ocupado);
    const bool browse = h->State() == dsBrowse;
    const QString business = RamoAtividade();
    if (!Descartando && !IniciandoEdicao && !Excluindo && !empty) {
        if (business == QLatin1String("HOTEL") && h->State() != dsInsert &&
            (CampoTexto(h, "NOTA_TOT_HOSP").isEmpty() || CampoTexto(h, "NOTA_TOT_HOSP") == QLatin1String("0"))) {
            try {
                if (browse) h->Edit();
                Resumo();
                if (h->Modified()) h->Post();
                else if (browse) h->Cancel();
            } catch (const std::exception&) {
                if (browse && h->State() != dsBrowse) h->Cancel();
            }
        }
        const QString status = CampoTexto(h, "STATUS");
        const bool incoming = !outgoing;
        if (((!CampoTexto(h, "NF_EMISSOR").isEmpty() && lblNfeNumero->Caption() != CampoTexto(h, "CHAVE")) ||
             status == R::Valor::Cancelado) &&
            browse) {
            if (CampoTexto(h, "NFE_TRANSMITIDA") != QLatin1String("S")) {
                btnNfse->SetEnabled(false);
                if (incoming)
                    for (TButton* b : {btnNfe, btnNfce, btnCte, btnMdfe}) b->SetEnabled(true);
            }
        } else if (CampoTexto(h, "CHAVE").isEmpty()) {
            lblNfeNumero->SetCaption(QStringLiteral("000"));
            pnlAviso->SetVisible(false);
        }
        if (browse) {
            DesabilitaTodos();
            btnImpVenda->SetEnabled(!(dadosF && dadosF->HideValues));
            btnAlterarVencValores->SetEnabled(false);
            const QString cfop = CampoTexto(h, "COD_CFOP");
            if (CampoTexto(h, "BO_ORCAMENTO") == QLatin1String("N") && R::CfopHasDigits(cfop)) {
                const QString financeiro =
                    data::CachedValue(
                        *db_, QStringLiteral("SELECT CFOP_FINANCEIRO_SN FROM CFOP WHERE CFOP.COD_CFOP = ?"), {cfop})
                        .toString()
                        .trimmed();
                if (incoming && principalF && principalF->PurchaseMode) {
                    lblChave->SetEnabled(R::ModelHasAccessKey(CampoTexto(h, "NOTA_MODELO").left(2)));
                    tsReceber->SetTabVisible(financeiro != QLatin1String("N"));
                    tsFormaPagamento->SetTabVisible(false);
                } else if (financeiro == QLatin1String("N")) {
                    tsReceber->SetTabVisible(false);
                    tsFormaPagamento->SetTabVisible(false);
                }
            }
            const bool excluded = CampoTexto(h, "EXCLUIDO") == QLatin1String("S");
            btnNovo->SetEnabled(true);
            btnExcluir->SetEnabled(UserText("EXCLUIR_VENDA") == QLatin1String("S") && !excluded);
            btnAlterar->SetEnabled(UserText("ALTERAR_VENDA") == QLatin1String("S"));
            btnImpCupom->SetEnabled(true);
        } else {
            for (TButton* b :
                 {btnAlterar, btnExcluir, btnImpCupom, btnNfe, btnNfce, btnCte, btnMdfe, btnNfse, btnImpVenda})
                b->SetEnabled(false);
            HabilitaTodos();
        }
        // The notice panel.
        const bool excluded = CampoTexto(h, "EXCLUIDO") == QLatin1String("S");
        if (CampoTexto(h, "TIPO_NOTA") == R::Valor::Devolucao) {
            lblAviso->SetCaption(QStringLiteral("NF DEVOLUÇÃO"));
            for (TButton* b : {btnNfe, btnNfce, btnCte, btnMdfe}) b->SetEnabled(true);
        }
        if (status == R::Valor::Cancelado || excluded) {
            pnlAviso->SetVisible(true);
            pnlAviso->SetHeight(56);
            lblAviso->SetCaption(CampoTexto(h, "CUPOM").isEmpty() ? QStringLiteral("NF CANCELADA")
                                                                  : QStringLiteral("CUPOM CANCELADO"));
            lblNfeCaption->SetCaption(QStringLiteral("Esta é a NF-e nº:"));
        }
        if (status == QLatin1String("DEVOLVIDA")) {
            pnlAviso->SetVisible(true);
            lblAviso->SetCaption(QStringLiteral("NF DEVOLVIDA"));
            lblNfeCaption->SetVisible(false);
            lblNfeNumero->SetVisible(false);
            bool own = true;
            if (incoming) {
                const QString cnpj =
                    db_->QueryValue(QStringLiteral("select cpf_cnpj from clientes where cod_cliente=?"),
                                    {h->FieldByName(QStringLiteral("COD_CLIENTE"))->Value()})
                        .toString();
                own = cnpj == CompanyText("CNPJ");
            }
            for (TButton* b : {btnNfe, btnNfce, btnCte, btnMdfe}) b->SetEnabled(own);
        }
    } else if (empty) {
        for (TButton* b : {btnAlterar, btnImpCupom, btnExcluir}) b->SetEnabled(false);
    }
    Ocupado = false;
    const bool interest = CampoNumero(h, "TOTAL_JUROS") > 0;
    lblRestante->SetCaption(interest ? QStringLiteral("Vlr. Juros") : QStringLiteral("Vlr. Restante"));
    const QString restField = interest ? QStringLiteral("TOTAL_JUROS") : QStringLiteral("NOTA_TOT_RESTANTE");
    if (edtRestante->DataField() != restField) edtRestante->SetDataField(restField);
    auto issuedStatus = [](const QString& s) { return s == R::Valor::Emitida || s == QLatin1String("CANCELADA"); };
    btnCte->SetColor(issuedStatus(CampoTexto(tbTransporte, "CTE_STATUS")) ? kFiscalIssued : kFiscalPending);
    btnMdfe->SetColor(issuedStatus(CampoTexto(tbMDFe, "MDFE_STATUS")) ? kFiscalIssued : kFiscalPending);
    btnNfe->SetColor(kFiscalPending);
    btnNfce->SetColor(kFiscalPending);
    if (!empty &&
        (CampoTexto(h, "STATUS_NOTA") == R::Valor::Emitida || CampoTexto(h, "STATUS") == QLatin1String("CANCELADA"))) {
        TQuery q(db_);
        q.SQL.SetText(QStringLiteral(
            "select cad_nfe.nfe_modelo,cad_nfe.nfe_transmitida from cad_nfe where cad_nfe.venda_notafiscal=:pNF"));
        q.ParamByName(QStringLiteral("pNF")).SetValue(key);
        q.Open();
        for (; !q.Eof(); q.Next()) {
            const QString model = q.Fields(0)->AsString().trimmed();
            if (model == QLatin1String("NF-E")) btnNfe->SetColor(kFiscalIssued);
            if (model == QLatin1String("NFC-E")) btnNfce->SetColor(kFiscalIssued);
        }
    }
    ApplyScreenAvailability();
}

// ---- State change ---------------------------------------------------------------------------------

void TcadVendaF::dsClientesStateChange(TDataSource*)
{
    TDataSet* h = tbClientes;
    const TDataSetState state = h->State();
    const bool editing = state == dsEdit || state == dsInsert;
    const bool browse = state == dsBrowse;
    AtualizaBotoesFrete();
    pnlOrdemLinhas->SetVisible(browse);
    const bool purchase = principalF && principalF->PurchaseMode;
    btnNotasLancar->SetEnabled(state == dsInsert && (CampoTexto(h, "ENTRADA_SAIDA") == R::Valor::Entrada || purchase) &&
                               PrincipalScreens::Available(QStringLiteral("TcadConfereEntradaF")));
    if (Ocupado) return;
    if (dadosF) dadosF->KeepEnterKey = false;
    TControl* pickers[] = {FlatEdit20, FlatEdit7, FlatEdit22, FlatEdit8};
    if (editing) {
        EstadoMudou = true;
        btnDuplicar->SetEnabled(false);
        for (int i = 0; i < 4; ++i) {
            // Group and department wait for their lookups.
            const bool available = i == 0 || i == 2 || (i == 1 && SalesScreens::GroupLookup()) ||
                                   (i == 3 && SalesScreens::DepartmentLookup());
            pickers[i]->SetEnabled(available);
            pickers[i]->SetColor(kPickerOn);
            lblPickers[i]->SetEnabled(available);
        }
    } else if (browse) {
        EscondeListaClientes();
        for (int i = 0; i < 4; ++i) {
            pickers[i]->SetEnabled(false);
            pickers[i]->SetColor(kPickerOff);
            lblPickers[i]->SetEnabled(false);
        }
        const bool hideValues = dadosF && dadosF->HideValues;
        TButton* fiscal[] = {btnNfe, btnNfce, btnNfse, btnCte, btnMdfe};
        if (!CampoTexto(h, "COD_CLIENTE").isEmpty()) {
            btnDuplicar->SetEnabled(true);
            btnDuplicar->SetCaption(purchase ? QStringLiteral("Devolver") : QStringLiteral("Duplicar"));
            btnExcluir->SetEnabled(UserText("EXCLUIR_VENDA") == QLatin1String("S") && !hideValues &&
                                   CampoTexto(h, "EXCLUIDO") != QLatin1String("S"));
            btnImpVenda->SetEnabled(!hideValues);
            const bool open = CampoTexto(h, "BO_ORCAMENTO") == QLatin1String("S");
            const bool on = !open || RamoAtividade() == QStringLiteral("CAÇAMBAS");
            for (TButton* b : fiscal) b->SetEnabled(on);
        } else {
            for (TButton* b : {btnExcluir, btnImpCupom, btnImpVenda}) b->SetEnabled(false);
            for (TButton* b : fiscal) b->SetEnabled(false);
        }
    }
    const bool lines = tbVendaItem->Active() && !tbVendaItem->IsEmpty();
    for (TButton* b : {btnLancarColunas, btnGerarParcelas, btnFaturar}) b->SetEnabled(editing);
    // Including and altering columns wait for the column calculator.
    for (TMenuItem* m : mnuColunas)
        m->SetEnabled(editing && (m == mnuColunas[2] || PrincipalScreens::Available(QStringLiteral("TcadTrelicasF"))));
    for (TButton* b : {btnExcluirItem, btnDevolvCodigo, btnDevolvSelecion}) b->SetEnabled(editing && lines);
    // The line form's commands wait for the line form.
    btnIncluirItem->SetEnabled(editing && LinhaForm);
    btnAlterarItem->SetEnabled(editing && lines && LinhaForm);
    ApplyScreenAvailability();
}

// ---- Field changes --------------------------------------------------------------------------------

void TcadVendaF::dsClientesDataChange(TDataSource*, TField* Field)
{
    if (Ocupado || !Field) return;
    TDataSet* h = tbClientes;
    if (h->State() != dsEdit && h->State() != dsInsert) return;
    const QString name = Field->FieldName().toUpper();
    const bool outgoing = CampoTexto(h, "ENTRADA_SAIDA") != R::Valor::Entrada;
    if (name == QLatin1String("COD_CLIENTE")) {
        {
            TcadVendaBusy busy(Ocupado);
            CampoGrava(h, "FORMAPGTO_CODIGO", QVariant());
            PlanoEscolhido = {};
            rbOutras->SetChecked(true);
        }
        if (!Field->IsNull() && !ListaClientesVisivel()) AplicaParceiro();
        if (!Field->IsNull()) CteDestinoDoCliente(Field->Value());
    } else if (name == QLatin1String("ENTRADA_SAIDA")) {
        pnlPagarLateral->SetVisible(Field->AsString().trimmed() == R::Valor::Entrada);
    } else if (name == QLatin1String("COD_FUNCIONARIO")) {
        AlteraComissaoItens();
    } else if (name == QLatin1String("BO_ORCAMENTO")) {
        FiltroParcelas();
    } else if ((name == QLatin1String("NOTA_DT_ENTRADA") && !outgoing) ||
               (name == QLatin1String("DT_VENDA") && outgoing)) {
        if (TField* date = h->FindField(QStringLiteral("DT_VENDA")))
            date->DisplayFormat = outgoing ? QStringLiteral("DD/MM/YY HH:MM") : QStringLiteral("DD/MM/YY");
    } else if (name == QLatin1String("FUNC_PC_VENDA") || name == QLatin1String("FUNC_PC_INDICACAO") ||
               name == QLatin1String("TOTAL_LIQUIDO")) {
        const double net = CampoNumero(h, "TOTAL_LIQUIDO");
        TcadVendaBusy busy(Ocupado);
        if (name != QLatin1String("FUNC_PC_INDICACAO"))
            CampoGrava(h, "FUNC_VL_VENDA", rtl::RoundCents(CampoNumero(h, "FUNC_PC_VENDA") * net / 100));
        if (name != QLatin1String("FUNC_PC_VENDA"))
            CampoGrava(h, "FUNC_VL_INDICACAO", rtl::RoundCents(CampoNumero(h, "FUNC_PC_INDICACAO") * net / 100));
        if (name != QLatin1String("TOTAL_LIQUIDO")) RecalculaComissao();
    } else if (name == QLatin1String("FUNC_COMISSAO_VENDA") || name == QLatin1String("FUNC_COMISSAO_INDICACAO")) {
        const bool sale = name == QLatin1String("FUNC_COMISSAO_VENDA");
        const QVariant pc =
            Field->IsNull()
                ? QVariant()
                : db_->QueryValue(sale ? QStringLiteral("select pc_venda from funcionario where cod_funcionario=?")
                                       : QStringLiteral("select pc_indicacao from funcionario where cod_funcionario=?"),
                                  {Field->Value()});
        CampoGrava(h, sale ? "FUNC_PC_VENDA" : "FUNC_PC_INDICACAO", pc.isNull() ? QVariant(0) : pc);
    }
}

// ---- Direction check ------------------------------------------------------------------------------

void TcadVendaF::VerificaEntradaSaida()
{
    if (verificandoDirecao_ || !tbClientes->Active()) return;
    TcadVendaBusy reentry(verificandoDirecao_);
    TDataSet* h = tbClientes;
    const bool browse = h->State() == dsBrowse;
    const QString business = RamoAtividade();
    const bool laundry = business == QLatin1String("LAVANDERIA");
    const bool purchase = principalF && principalF->PurchaseMode;
    const QString cfop = CampoTexto(h, "COD_CFOP");
    if (!HdrExitDigit(cfop) && purchase && CampoTexto(h, "DEVOLUCAO") != QLatin1String("S")) {
        // Purchase layout.
        if (laundry) chkFaturaLocacao->SetVisible(false);
        for (TControl* c : std::initializer_list<TControl*>{suiDBEdit15, Label47, edtFuncionario, lblFuncionario,
                                                            btnNovoFuncionario, edtDepartamento})
            c->SetVisible(false);
        Label16->SetLeft(Label47->Left());
        suiDBEdit8->SetLeft(suiDBEdit15->Left());
        compraEscondeu_ = true;
        pnlFiscalCompra->SetVisible(true);
        pnlFiscalCompra->SetHeight(100);
        SetCaption(R::Valor::Entrada);
        btnReceber->SetCaption(QStringLiteral("Pagar"));
        suiDBEdit8->SetDataField(QStringLiteral("NOTA_DT_ENTRADA"));
        suiDBEdit15->SetDataField(QStringLiteral("NOTA_DIAS_ENTRADA"));
        if (!browse) CampoGrava(h, "ENTRADA_SAIDA", R::Valor::Entrada);
        if (h->State() == dsInsert) {
            CampoGrava(h, "NOTA_DIAS_ENTRADA", 0);
            TField* date = h->FieldByName(QStringLiteral("DT_VENDA"));
            CampoGrava(h, "NOTA_DT_ENTRADA", date->IsNull() ? QVariant() : QVariant(std::floor(date->AsDateTime())));
            if (CampoTexto(h, "NOTA_GERAR_SPED").isEmpty()) CampoGrava(h, "NOTA_GERAR_SPED", QStringLiteral("S"));
            if (CampoTexto(h, "NOTA_MODELO").isEmpty())
                CampoGrava(h, "NOTA_MODELO", QStringLiteral("55 NOTA FISCAL ELETRÔNICA"));
            if (CampoTexto(h, "NOTA_SIT_DOCUMENTO").isEmpty())
                CampoGrava(h, "NOTA_SIT_DOCUMENTO", QStringLiteral("00 DOCUMENTO REGULAR"));
        }
        gridParcelas->SetVisible(false);
        gridPagar->SetVisible(true);
        lblPaga->SetVisible(true);
    } else {
        // Sale layout.
        chkFaturaLocacao->SetVisible(true);
        chkFaturaLocacao->SetDataField(laundry ? QStringLiteral("COM_ESSENCIA") : QStringLiteral("BO_LOCACAO"));
        chkFaturaLocacao->SetCaption(laundry ? QStringLiteral("Com essência") : QStringLiteral("Fatura de Locação"));
        if (compraEscondeu_) {
            for (TControl* c : std::initializer_list<TControl*>{suiDBEdit15, Label47, edtFuncionario, lblFuncionario,
                                                                btnNovoFuncionario, edtDepartamento})
                c->SetVisible(true);
            Label16->SetLeft(440);
            suiDBEdit8->SetLeft(440);
            compraEscondeu_ = false;
        }
        if (principalF) principalF->PurchaseMode = false;
        SetCaption(R::Valor::Saida);
        btnReceber->SetCaption(QStringLiteral("Receber"));
        suiDBEdit8->SetDataField(QStringLiteral("VALIDADE_ORC"));
        suiDBEdit15->SetDataField(QStringLiteral("VENDA_VALIDADE_ORC_DIAS"));
        if (!browse) CampoGrava(h, "ENTRADA_SAIDA", R::Valor::Saida);
        gridParcelas->SetVisible(true);
        gridPagar->SetVisible(false);
        lblPaga->SetVisible(false);
        pnlFiscalCompra->SetVisible(false);
        const bool open = CampoTexto(h, "BO_ORCAMENTO") == QLatin1String("S");
        if (!browse && !open && CampoTexto(h, "NF").isEmpty()) SequenciaVenda();
        if (!browse && open && CampoTexto(h, "NR_ORCAMENTO").isEmpty()) DefineOrcamento();
    }
    if (R::CfopHasDigits(cfop)) {
        const QString financeiro =
            db_->QueryValue(QStringLiteral("SELECT CFOP_FINANCEIRO_SN FROM CFOP WHERE CFOP.COD_CFOP = ?"), {cfop})
                .toString()
                .trimmed();
        if (!financeiro.isEmpty() && financeiro != QLatin1String("S")) {
            tsReceber->SetTabVisible(false);
            tsFormaPagamento->SetTabVisible(false);
            cbFormaPagamento->SetItemIndex(3);
            if (tbParcelas->Active())
                while (!tbParcelas->IsEmpty()) tbParcelas->Delete();
        } else if (financeiro == QLatin1String("S")) {
            const bool reverse = business == QStringLiteral("CAÇAMBAS") &&
                                 ((dadosF && dadosF->ModoEstadia) || ModoEstadia) &&
                                 !(principalF && principalF->PurchaseMode);
            tsReceber->SetTabVisible(!reverse);
            tsFormaPagamento->SetTabVisible(reverse);
        }
    }
    TrocaLabel();
}

// The receivables and payables carry the header's customer.
void TcadVendaF::ClienteNasParcelas()
{
    const QVariant customer = tbClientes->FieldByName(QStringLiteral("COD_CLIENTE"))->Value();
    for (TDataSet* money : std::initializer_list<TDataSet*>{tbParcelas, tbPagar}) {
        if (!money->Active()) continue;
        for (money->First(); !money->Eof(); money->Next()) {
            TField* c = money->FieldByName(QStringLiteral("COD_CLIENTE"));
            if (c->Value() == customer && c->IsNull() == customer.isNull()) continue;
            money->Edit();
            CampoGrava(money, "COD_CLIENTE", customer);
            money->Post();
        }
    }
}
