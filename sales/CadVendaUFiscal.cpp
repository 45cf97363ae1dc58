// The document's fiscal data: the document CFOP following the customer's place and the lines,
// the CFOP edit, the supplier's access key, and the hand-over of a sale to the fiscal document
// manager as an NF-e or an NFC-e.

#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/principalU.h"
#include "people/CadClientesU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/FormFile.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/CadVendaCampos.h"
#include "sales/CadVendaFiscalRules.h"
#include "sales/CadVendaRules.h"
#include "sales/CadVendaU.h"
#include "sales/SaleDocumentSave.h"
#include "sales/SalesScreens.h"

#include <functional>

namespace R = CadVendaRules;
namespace Fis = CadVendaFiscal;

namespace {

TModalResult FisAtencao(const QString& text) { return MessageDlg(text, mtWarning, {mbOK}, QStringLiteral("ATENÇÃO")); }

// The CFOP as stored: its first character tells a never-filled edit (a blank) from an empty one.
QString FisCfop(const TDataSet* d)
{
    if (!d || !d->Active() || (d->IsEmpty() && d->State() == dsBrowse)) return QString();
    const TField* f = d->FindField(QStringLiteral("COD_CFOP"));
    return f ? f->AsString() : QString();
}

} // namespace

void TcadVendaF::TrocaCFOP()
{
    if (!HeaderEditing()) return;
    TDataSet* h = tbClientes;
    const bool transporte = tbTransporte->Active() && !tbTransporte->IsEmpty();
    Fis::TCfopEntrada in;
    in.Documento = FisCfop(h);
    in.Transporte = transporte ? FisCfop(tbTransporte) : QString();
    in.Pais = CampoTexto(qryListaClientes, "COD_PAIS");
    in.UfCliente = CampoTexto(qryListaClientes, "UF");
    in.UfEmpresa = CompanyText("ESTADO");
    in.Direcao = CampoTexto(h, "ENTRADA_SAIDA");
    in.CfopSaida = CompanyText("COD_CFOP");
    in.CfopEntrada = CompanyText("COD_CFOP_COMPRA_DENTRO");
    const Fis::TCfopSaida out = Fis::TrocaCfop(in);
    if (out.Documento != in.Documento) CampoGrava(h, "COD_CFOP", out.Documento);
    if (transporte && out.Transporte != in.Transporte) {
        tbTransporte->Edit();
        CampoGrava(tbTransporte, "COD_CFOP", out.Transporte);
        tbTransporte->Post();
    }
    const bool saida = Fis::CfopDeSaida(out.Documento);
    if (out.Mudou && !(principalF && principalF->PurchaseMode)) {
        CampoGrava(h, "ENTRADA_SAIDA", saida ? R::Valor::Saida : R::Valor::Entrada);
        SetCaption(saida ? R::Valor::Saida : R::Valor::Entrada);
        btnReceber->SetCaption(saida ? QStringLiteral("Receber") : QStringLiteral("Pagar"));
        CampoGrava(h, "DEVOLUCAO", saida ? QVariant() : QVariant(QStringLiteral("S")));
        VerificaEntradaSaida();
    }
    if (out.Mudou) {
        CampoGrava(h, "ENTRADA_SAIDA", saida ? R::Valor::Saida : R::Valor::Entrada);
        if (saida && principalF) principalF->PurchaseMode = false;
        if (tbVendaItem->Active() && !tbVendaItem->IsEmpty()) {
            // Every live line follows the document's first digit.
            PassaLinhasDoFim([&] {
                if (CampoNumero(tbVendaItem, "QTDECANCELADA") <= 0)
                    CampoGrava(tbVendaItem, "COD_CFOP", Fis::CfopDaLinha(out.Documento, FisCfop(tbVendaItem)));
            });
            tbVendaItem->First();
            const QString first = FisCfop(tbVendaItem);
            if (!first.trimmed().isEmpty()) CampoGrava(h, "COD_CFOP", first);
        }
    }
    if (CampoTexto(h, "ENTRADA_SAIDA") == R::Valor::Entrada)
        for (TControl* c : std::initializer_list<TControl*>{lblFormaPgto, edtFormaPgto, rbFixas, rbOutras})
            c->SetVisible(false);
    if (out.Mudou) VerificaEntradaSaida();
}

void TcadVendaF::edtCfopEnter(TObject*) { cfopAoEntrar_ = edtCfop->Text(); }

void TcadVendaF::edtCfopExit(TObject*)
{
    if (edtCfop->Text() == cfopAoEntrar_) {
        CFOPAlterado = false;
        return;
    }
    CFOPAlterado = true;
    edtCfop->UpdateRecord();
    TrocaCFOP();
    TDataSet* h = tbClientes;
    if (HeaderEditing()) {
        const QString digits = FuncoesU::OnlyDigits(edtCfop->Text());
        if (!digits.isEmpty() && digits.size() != 4) PesquisaCfop();
        if (FuncoesU::OnlyDigits(edtCfop->Text()).size() == 4) {
            const QString typed = Fis::CfopDigitado(FisCfop(h));
            if (typed != FisCfop(h)) CampoGrava(h, "COD_CFOP", typed);
            if (!Fis::CfopCadastrado(*db_, typed)) {
                FisAtencao(QStringLiteral("CFOP Inválido!"));
                edtCfop->SetFocus();
                return;
            }
        }
    }
    if (edtCfop->Text() != cfopAoEntrar_ && HeaderEditing() && tbVendaItem->Active() && !tbVendaItem->IsEmpty() &&
        MessageDlg(QStringLiteral("Deseja alterar o CFOP em todos os produtos?"), mtConfirmation, {mbYes, mbNo}) ==
            mrYes) {
        const QString cfop = FisCfop(h);
        const bool saida = Fis::CfopDeSaida(cfop);
        CampoGrava(h, "ENTRADA_SAIDA", saida ? R::Valor::Saida : R::Valor::Entrada);
        if (saida && principalF) principalF->PurchaseMode = false;
        PassaLinhasDoFim([&] { CampoGrava(tbVendaItem, "COD_CFOP", cfop); });
    }
    VerificaEntradaSaida();
}

// The CFOP search is found through the main window's registry: where it is not registered the
// double click and the space bar open nothing. It writes its choice into the document's row.
void TcadVendaF::PesquisaCfop()
{
    if (!principalF || !PrincipalScreens::Available(QStringLiteral("TPesqCfopF"))) return;
    SalesScreens::CfopSearchRequest() = {SalesScreens::TCfopSearchRequest::TTarget::Sale, tbClientes, edtCfop->Text()};
    PrincipalScreens::Open(QStringLiteral("TPesqCfopF"), *principalF);
    SalesScreens::CfopSearchRequest() = {};
}

void TcadVendaF::edtChaveEnter(TObject*)
{
    if (dadosF) dadosF->KeepEnterKey = false;
    TDataSet* h = tbClientes;
    if (!HeaderEditing() || FuncoesU::OnlyDigits(edtChave->Text()).size() >= 44) return;
    const TField* date = h->FieldByName(QStringLiteral("DT_VENDA"));
    const QString key = Fis::ChaveInicial(CampoTexto(qryListaClientes, "COD_ESTADO"),
                                          date->IsNull() ? QDate() : rtl::DateTimeToQDate(date->AsDateTime()),
                                          CampoTexto(qryListaClientes, "CPF_CNPJ"), CampoTexto(h, "NOTA_MODELO"),
                                          edtSerie->Text(), CampoTexto(h, "NF_ENTRADA"));
    if (!key.isEmpty()) CampoGrava(h, "NOTA_CHAVE_NFE", key);
    edtChave->SetSelStart(0);
}

void TcadVendaF::edtChaveExit(TObject*)
{
    TDataSet* h = tbClientes;
    const QString key = FuncoesU::OnlyDigits(edtChave->Text());
    if (key.size() != 44) return;
    if (!FuncoesU::IsValidAccessKey(key)) {
        lblChave->Font().SetColor(clRed);
        FisAtencao(QStringLiteral("Chave inválida, confira o número digitado!"));
        return;
    }
    lblChave->Font().SetColor(clWindowText);
    if (!HeaderEditing()) return;
    edtChave->UpdateRecord();
    if (h->State() == dsInsert &&
        Fis::ChaveCadastrada(*db_, edtChave->Text(), h->FieldByName(QStringLiteral("NOTA_FISCAL"))->Value())) {
        CampoGrava(h, "NOTA_CHAVE_NFE", QVariant());
        edtChave->SetText(QString());
        FisAtencao(QStringLiteral("Chave já cadastrada!"));
        DBEdit1->SetFocus();
        return;
    }
    const Fis::TDadosChave d = Fis::LeChave(key);
    if (d.Data.isValid()) CampoGrava(h, "DT_VENDA", QDateTime(d.Data, QTime(0, 0)));
    CampoGrava(h, "NF_ENTRADA", d.Numero);
    CampoGrava(h, "NOTA_SERIE", d.Serie);
    if (qryListaClientes->Active() && qryListaClientes->Locate(QStringLiteral("CPF_CNPJ"), d.CpfCnpj) &&
        CampoTexto(qryListaClientes, "CPF_CNPJ") == d.CpfCnpj)
        CampoGrava(h, "COD_CLIENTE", qryListaClientes->FieldByName(QStringLiteral("COD_CLIENTE"))->Value());
    edtDtVenda->SetFocus();
    edtDtVenda->SetSelStart(0);
}

void TcadVendaF::btnNfeClick(TObject*)
{
    TDataSet* h = tbClientes;
    if (h->State() == dsBrowse) h->Refresh();
    const QVariant key = h->FieldByName(QStringLiteral("NOTA_FISCAL"))->Value();
    if (key.isNull() || !principalF) return;
    const bool existing = Fis::NfeEmitida(*db_, key);
    if (!existing) {
        ValidaCliente(QStringLiteral("NFE"));
        if (!ClienteValido) return;
        // The drafts that never reached the tax authority give way to a new one.
        SaleDocumentSave::DropNfeDrafts(*db_, key.toInt());
    }
    SalesScreens::FiscalManagerRequest().NotaExistente = existing;
    if (dadosF) {
        dadosF->ModeloDocFiscal = 0;
        dadosF->VendaDocFiscal = key.toInt();
    }
    PrincipalScreens::Open(ScreenOf(btnNfe), *principalF);
    if (dadosF) dadosF->VendaDocFiscal = -1;
}

void TcadVendaF::btnNfceClick(TObject*)
{
    TDataSet* h = tbClientes;
    if (h->State() == dsBrowse) h->Refresh();
    const QVariant key = h->FieldByName(QStringLiteral("NOTA_FISCAL"))->Value();
    if (!principalF) return;
    SalesScreens::FiscalManagerRequest().NotaExistente = false;
    if (dadosF) {
        dadosF->ModeloDocFiscal = 1;
        dadosF->VendaDocFiscal = key.isNull() ? -1 : key.toInt();
    }
    PrincipalScreens::Open(ScreenOf(btnNfce), *principalF);
    if (dadosF) dadosF->VendaDocFiscal = -1;
}

// ---- Freight and referenced documents -------------------------------------------------------------

namespace {

bool FisFreteRow(TDataSet* frete) { return frete->Active() && !frete->IsEmpty(); }

} // namespace

// The freight dialog of the fiscal documents completes the row: until it is registered there is
// nothing to launch. A modality the fiscal block does not list (3 or 4) names no payer.
void TcadVendaF::FreteChange(TObject*)
{
    if (!HeaderEditing()) return;
    const QString modality = CampoTexto(tbClientes, "FRETE");
    btnLancarFrete->SetEnabled(PrincipalScreens::Available(QStringLiteral("TcadFreteF")) &&
                               !Fis::PagadorDoFrete(modality).isEmpty());
    btnRemoverFrete->SetEnabled(FisFreteRow(tbFrete));
}

void TcadVendaF::btnLancarFreteClick(TObject*)
{
    if (!principalF || !HeaderEditing()) return;
    const QString payer = Fis::PagadorDoFrete(CampoTexto(tbClientes, "FRETE"));
    if (payer.isEmpty()) return;
    if (!tbFrete->Active()) tbFrete->Open();
    SalesScreens::FreightRequest() = {};
    if (!FisFreteRow(tbFrete)) {
        tbFrete->Append();
        // From the generator: two stations launching at once never take the same code.
        CampoGravaTodos(tbFrete,
                        Fis::NovoFrete(int(db_->GenId(QStringLiteral("GEN_FRETE_ID"))),
                                       tbClientes->FieldByName(QStringLiteral("NOTA_FISCAL"))->Value(), payer));
        SalesScreens::FreightRequest().IbgeOrigem = QStringLiteral("-1");
    } else {
        tbFrete->Edit();
        const QString ibge = CampoTexto(tbFrete, "COD_IBGE_ORIGEM");
        SalesScreens::FreightRequest().IbgeOrigem = ibge;
        SalesScreens::FreightRequest().CidadeOrigem = Fis::CidadeUf(*db_, ibge);
    }
    PrincipalScreens::Open(QStringLiteral("TcadFreteF"), *principalF);
    // Left without saving: the new or changed row is given up.
    if (tbFrete->State() == dsInsert || tbFrete->State() == dsEdit) tbFrete->Cancel();
    btnRemoverFrete->SetEnabled(FisFreteRow(tbFrete));
}

void TcadVendaF::btnRemoverFreteClick(TObject*)
{
    if (FisFreteRow(tbFrete)) tbFrete->Delete();
    btnRemoverFrete->SetEnabled(false);
}

void TcadVendaF::btnAdicionarChaveClick(TObject*)
{
    if (edtChaveReferenciada->Text().isEmpty()) return;
    const QString key = FuncoesU::OnlyDigits(edtChaveReferenciada->Text());
    if (!FuncoesU::IsValidAccessKey(key)) {
        FisAtencao(QStringLiteral("CHAVE INVÁLIDA"));
        edtChaveReferenciada->SetFocus();
        return;
    }
    if (!tbDevolucao->Active()) tbDevolucao->Open();
    tbDevolucao->Append();
    CampoGrava(tbDevolucao, "NOTA_FISCAL", tbClientes->FieldByName(QStringLiteral("NOTA_FISCAL"))->Value());
    CampoGrava(tbDevolucao, "CHAVE", key);
    tbDevolucao->Post();
    edtChaveReferenciada->SetText(QString());
}

void TcadVendaF::mnuExcluirChaveClick(TObject*)
{
    if (MessageDlg(QStringLiteral("Tem certeza que deseja excluir?"), mtConfirmation, {mbYes, mbNo}) != mrYes) return;
    if (tbDevolucao->Active() && !tbDevolucao->IsEmpty()) tbDevolucao->Delete();
}

// ---- Transporter, vehicle and volumes -------------------------------------------------------------

namespace {

// Delete empties the column; Enter and Esc move to the controls given (none: the key stays).
void FisListKeys(TcadVendaF& f, TControl* c, std::function<void()> empty, TControl* next, TControl* back)
{
    c->OnKeyDown = [&f, empty, next, back](TObject*, Word& k, TShiftState) {
        TControl* to = k == VK_RETURN ? next : k == VK_ESCAPE ? back : nullptr;
        if (k == VK_DELETE && f.HeaderEditing()) {
            k = 0;
            empty();
        } else if (to) {
            k = 0;
            if (to->CanFocus()) to->SetFocus();
        }
    };
}

// The members over the controls of the page's form file.
const vcl::TFieldEntry<TcadVendaF> kFreightFields[] = {
    VCL_FIELD(TcadVendaF, cbTransportadora),   VCL_FIELD(TcadVendaF, btnNovaTransportadora),
    VCL_FIELD(TcadVendaF, edtVeicPlaca),       VCL_FIELD(TcadVendaF, edtVeicAntt),
    VCL_FIELD(TcadVendaF, cbVeicUf),           VCL_FIELD(TcadVendaF, edtVolumeQtde),
    VCL_FIELD(TcadVendaF, edtVolumeEspecie),   VCL_FIELD(TcadVendaF, edtVolumeMarca),
    VCL_FIELD(TcadVendaF, edtVolumeNumeracao), VCL_FIELD(TcadVendaF, edtVolumePesoLiquido),
    VCL_FIELD(TcadVendaF, edtVolumePesoBruto),
};

} // namespace

void TcadVendaF::CreateTransportControls()
{
    QWidget* t = cbModalidadeFrete->Widget()->parentWidget();
    vcl::NameComponent(this, QStringLiteral("dsTransportadoras"), dsTransportadoras);
    vcl::LoadFormFile(this, t, QStringLiteral(":/forms/sales/CadVendaUTransporte.dfm"));
    vcl::BindFields<TcadVendaF>(*this, kFreightFields);
    btnNovaTransportadora->OnClick = [this](TObject* s) { btnNovaTransportadoraClick(s); };
    // Bound once its states are in: the list shows the column's value, not its first state.
    for (const QString& uf : Fis::UfsVeiculo()) cbVeicUf->Items().Add(uf);
    cbVeicUf->SetDataSource(dsClientes);
    cbVeicUf->SetDataField(QStringLiteral("VEIC_UF"));

    FisListKeys(
        *this, cbModalidadeFrete, [this] { CampoGrava(tbClientes, "FRETE", QVariant()); }, cbTransportadora, nullptr);
    FisListKeys(
        *this, cbTransportadora, [this] { CampoGrava(tbClientes, "COD_TRANSPORTADORA", QVariant()); }, edtVeicPlaca,
        cbModalidadeFrete);
    FisListKeys(
        *this, cbVeicUf, [this] { CampoGrava(tbClientes, "VEIC_UF", QVariant()); }, edtVolumeQtde, edtVeicAntt);
}

// A new transporter from the customer registration in return mode.
void TcadVendaF::btnNovaTransportadoraClick(TObject*)
{
    qryTransportadoras->Close();
    TCadClientesF form(nullptr, db_);
    form.ReturnMode = true;
    form.SavedCustomerCode = -1;
    form.ShowModal();
    qryTransportadoras->Open();
    if (form.SavedCustomerCode >= 0 && HeaderEditing())
        CampoGrava(tbClientes, "COD_TRANSPORTADORA", form.SavedCustomerCode);
}
