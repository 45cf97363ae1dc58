// The A4 portrait DAMDFE.

#include "fiscal/prints/DAMDFeRLRetrato.h"

#include "fiscal/prints/DACTeRLRetratoRules.h"
#include "fiscal/prints/DAMDFeRLRetratoRules.h"

#include <QFileInfo>

namespace dfe {

using CteMdfe::TMDFe;

namespace {

// Builds and fills the printed manifest on a page kW units wide. Preparar installs the record
// loop, then BuildBands creates the bands with the texts that belong to the transport mode and
// cargo, and Fill completes the remaining controls, which it finds by name through byName_. While
// the report runs, OnNeedData advances municipio_, the detail band prints the municipality it
// points at, and the footer waits for fim_. The manifest and the component have to be assigned
// before Preparar, since both are dereferenced there.
constexpr double kW = 740;

} // namespace

// Only settings of the whole report belong here. The bands wait for Preparar because BuildBands
// reads the manifest, which the constructor does not receive.
TfrlDAMDFeRLRetrato::TfrlDAMDFeRLRetrato()
{
    RLMDFe.PaperSize = A4;
    RLMDFe.ReportTitle = QStringLiteral("Manifesto Eletrônico de Documentos Fiscais - MDF-e");
    RLMDFe.Frame.SetAll(true);
}

TfrlDAMDFeRLRetrato::~TfrlDAMDFeRLRetrato() = default;

// Returns a factory, not a form: each call creates a new report owned by the caller, so the name
// map and the record position start afresh.
TfrlDAMDFeRL::TLayout TfrlDAMDFeRLRetrato::Layout()
{
    return [] { return std::unique_ptr<TfrlDAMDFeRL>(new TfrlDAMDFeRLRetrato()); };
}

// An unknown name gives null and, unlike operator[], find() adds no entry to the map.
TQRPrintable* TfrlDAMDFeRLRetrato::Element(const QString& name) const
{
    const auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

// The cast also gives null when the name belongs to a control of another type. Callers dereference
// the result directly, so a control renamed or changed in type in BuildBands must be changed in
// Fill and in the handlers too.
TQRLabel* TfrlDAMDFeRLRetrato::Label(const QString& name) const { return dynamic_cast<TQRLabel*>(Element(name)); }
TQRMemo* TfrlDAMDFeRLRetrato::MemoOf(const QString& name) const { return dynamic_cast<TQRMemo*>(Element(name)); }

// Registers the label under its name for later lookup. Names must be unique across the bands,
// since a repeated one would replace the earlier entry and leave that control out of reach.
TQRLabel* TfrlDAMDFeRLRetrato::Lbl(TQRBand* band, const QString& name, const QString& caption, double l, double t,
                                   double w, double h, double size, bool bold, TQRAlignment align)
{
    auto* label = band->Add<TQRLabel>(name, caption);
    label->SetBounds(l, t, w, h);
    label->Font.Name = QStringLiteral("Arial");
    label->Font.Size = size;
    label->Font.Bold = bold;
    label->Alignment = align;
    byName_[name] = label;
    return label;
}

// Registers the memo as Lbl does its labels. With AutoStretch on, h is the starting height and
// longer text can grow beyond it.
TQRMemo* TfrlDAMDFeRLRetrato::Memo(TQRBand* band, const QString& name, double l, double t, double w, double h,
                                   double size)
{
    auto* memo = band->Add<TQRMemo>(name);
    memo->SetBounds(l, t, w, h);
    memo->Font.Name = QStringLiteral("Arial");
    memo->Font.Size = size;
    memo->WordWrap = true;
    memo->AutoStretch = true;
    byName_[name] = memo;
    return memo;
}

// Meant to be called once per form, because a second call would add all the bands again.
void TfrlDAMDFeRLRetrato::Preparar()
{
    // One record per unloading municipality; asking past the last one shows the footer.
    RLMDFe.SetRowSource(nullptr);
    // The test looks one ahead of municipio_, which starts at -1. With two municipalities the
    // requests give 0, then 1, and the third is refused and sets fim_. With none, the first
    // request is refused, so no detail prints and the footer is released at once.
    RLMDFe.OnNeedData = [this](bool& more) {
        const int n = MDFe() ? int(MDFe()->infMunDescarga.size()) : 0;
        more = municipio_ + 1 < n;
        if (more) ++municipio_;
        else fim_ = true;
    };
    // Restarts the loop for each run. Otherwise a second run would begin at the last municipality,
    // print no detail and show the footer from the first page.
    RLMDFe.BeforePrint = [this](bool&) {
        municipio_ = -1;
        fim_ = false;
    };
    // The bands come first because Fill looks up the controls they register.
    BuildBands();
    Fill();
}

void TfrlDAMDFeRLRetrato::BuildBands()
{
    const TMDFe& m = *MDFe();
    // Modal 1 turns on the road band and 3 the waterway band. For other values both bands still
    // exist, but disabled and with zero height.
    const bool rodo = m.ide.modal == 1;
    const bool aquav = m.ide.modal == 3;

    TQRBand* b1 = RLMDFe.AddBand(rbPageHeader, QStringLiteral("rlb_1_DadosManifesto"));
    b1->Height = 150;
    b1->Add<TQRImage>(QStringLiteral("rliLogo"))->SetBounds(2, 2, 100, 90);
    // The image is not made by Lbl or Memo, so it is registered by hand. back() is the control
    // just added, which means nothing may be added to the band between these two statements.
    byName_[QStringLiteral("rliLogo")] = b1->Controls().back().get();
    Lbl(b1, QStringLiteral("rlmEmitente"), QString(), 105, 4, 300, 14, 9, true, taCenter);
    Memo(b1, QStringLiteral("rlmDadosEmitente"), 105, 20, 300, 90, 7);
    Lbl(b1, QStringLiteral("rllDAMDFE"), QStringLiteral("DAMDFE"), 420, 4, 200, 18, 14, true, taCenter);
    Lbl(b1, QStringLiteral("rllDocAux"),
        QStringLiteral("Documento Auxiliar de Manifesto Eletrônico de Documentos Fiscais"), 410, 26, 220, 24, 7, false,
        taCenter)
        ->WordWrap = true;
    // Placed flush with the right edge, at 740 - 111 = 629. The text comes later from Fill, which
    // disables the control when there is no code.
    auto* qr = b1->Add<TQRBarcode>(QStringLiteral("imgQRCode"));
    qr->Kind = TBarcodeKind::QRCode;
    qr->SetBounds(kW - 111, 2, 111, 107);
    byName_[QStringLiteral("imgQRCode")] = qr;
    // Each entry yields a caption, named with the suffix "Cap", and a value label under it, both
    // inset by 2 on each side. For "rllSerie" at 60 with width 50, they start at 62 and are 46
    // wide.
    const struct {
        const char* nome;
        const char* titulo;
        double l, w;
    } campos[] = {{"rllModelo", "MODELO", 0, 60},
                  {"rllSerie", "SÉRIE", 60, 50},
                  {"rllNumeroMDFe", "NÚMERO", 110, 100},
                  {"rllFolha", "FOLHA", 210, 70},
                  {"rllEmissao", "DATA E HORA DE EMISSÃO", 280, 160},
                  {"rllUFCarrega", "UF Carrega", 440, 70},
                  {"rllUFDescarrega", "UF Descar.", 510, 70}};
    for (const auto& c : campos) {
        Lbl(b1, QString::fromUtf8(c.nome) + QStringLiteral("Cap"), QString::fromUtf8(c.titulo), c.l + 2, 114, c.w - 4,
            10, 6);
        // The sheet field gets only its caption here, since its value is not known until pages are
        // numbered. The two system controls below print it.
        if (QLatin1String(c.nome) != QLatin1String("rllFolha"))
            Lbl(b1, QString::fromUtf8(c.nome), QString(), c.l + 2, 126, c.w - 4, 14, 8, true);
    }
    auto* folha = b1->Add<TQRSysData>(QStringLiteral("rllFolhaPagina"), qrsPageNumber);
    folha->SetBounds(212, 126, 30, 14);
    folha->Font.Size = 8;
    auto* total = b1->Add<TQRSysData>(QStringLiteral("rllFolhaTotal"), qrsPageCount);
    // The slash belongs to the total's own text, so the two controls side by side read like "1/3".
    total->Text = QStringLiteral("/");
    total->SetBounds(240, 126, 36, 14);
    total->Font.Size = 8;

    // As a child of the page header it would follow that header on every page; its BeforePrint
    // handler, set at the end of this method, keeps it to page 1.
    TQRBand* b2 = b1->AddChild(QStringLiteral("rlb_2"));
    b2->Height = 110;
    b2->Frame.DrawTop = true;
    Lbl(b2, QStringLiteral("rllModal"), damdfe::ModalCaption(m.ide.modal), 0, 4, kW, 14, 9, true, taCenter);
    Lbl(b2, QStringLiteral("rllCapQtdCTe"), QStringLiteral("QTDE CT-e"), 2, 22, 80, 10, 6);
    Lbl(b2, QStringLiteral("rllqCTe"), QString::number(m.tot.qCTe), 2, 32, 80, 12, 8, true);
    // Caption and value come from the same call, so the title cannot name one kind of document
    // while the number counts another.
    const damdfe::TQuantity q2 = damdfe::SecondQuantity(m);
    Lbl(b2, QStringLiteral("rllCapQtdNFe"), q2.Caption, 84, 22, 80, 10, 6);
    Lbl(b2, QStringLiteral("rllqNFe"), q2.Value, 84, 32, 80, 12, 8, true);
    Lbl(b2, QStringLiteral("rllCapPeso"), damdfe::WeightCaption(m), 166, 22, 110, 10, 6);
    Lbl(b2, QStringLiteral("rllPesoTotal"), damdfe::Weight(m), 166, 32, 110, 12, 8, true);
    Lbl(b2, QStringLiteral("rllCapValor"), QStringLiteral("VALOR DA MERCADORIA R$"), 278, 22, 120, 10, 6);
    Lbl(b2, QStringLiteral("rllValorMercadoria"), damdfe::CargoValue(m), 278, 32, 120, 12, 8, true);
    Lbl(b2, QStringLiteral("rllCapFisco"), QStringLiteral("Controle do Fisco"), 410, 20, 320, 10, 6);
    auto* barras = b2->Add<TQRBarcode>(QStringLiteral("rlbCodigoBarras"));
    // Code 128 set C encodes digits in pairs, so the text must hold digits only and an even number
    // of them. A 44-digit key makes 22 pairs.
    barras->Kind = TBarcodeKind::Code128C;
    barras->Text = damdfe::KeyDigits(m);
    barras->SetBounds(410, 32, 320, 34);
    Lbl(b2, QStringLiteral("rllCapChave"), QStringLiteral("Chave de acesso"), 410, 68, 320, 10, 6);
    Lbl(b2, QStringLiteral("rllChave"), damdfe::KeyGroups(m), 410, 78, 320, 12, 7, true);
    Lbl(b2, QStringLiteral("rllCapProtocolo"), QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO"), 2, 50, 400, 10, 6);
    auto* prot = Memo(b2, QStringLiteral("rlmProtocolo"), 2, 62, 400, 40, 8);
    prot->Font.Bold = true;

    TQRBand* rodoBand = b2->AddChild(QStringLiteral("rlb_2_Rodo"));
    rodoBand->Enabled = rodo;
    rodoBand->Height = rodo ? 208 : 0;
    rodoBand->Frame.DrawTop = true;
    // These controls exist only for the road modal, so for other modals a lookup such as
    // Element("rlmPlaca") returns null. Code outside this block must not count on them.
    if (rodo) {
        Lbl(rodoBand, QStringLiteral("rllCapVeiculo"), QStringLiteral("Veículo"), 2, 4, 200, 10, 7, true);
        Lbl(rodoBand, QStringLiteral("rllCapPlaca"), QStringLiteral("Placa"), 2, 16, 100, 10, 6);
        Lbl(rodoBand, QStringLiteral("rllCapRNTRC"), QStringLiteral("RNTRC"), 110, 16, 90, 10, 6);
        // Plate and RNTRC are separate memos, so a row lines up only while both lists keep the
        // same order and length and no line wraps. The driver's CPF and name below work the same
        // way.
        Memo(rodoBand, QStringLiteral("rlmPlaca"), 2, 28, 106, 60)->Lines = damdfe::Plates(m);
        Memo(rodoBand, QStringLiteral("rlmRNTRC"), 110, 28, 90, 60)->Lines = damdfe::Rntrc(m);
        Lbl(rodoBand, QStringLiteral("rllCapCondutor"), QStringLiteral("Condutor"), 210, 4, 200, 10, 7, true);
        Lbl(rodoBand, QStringLiteral("rllCapCPF"), QStringLiteral("CPF"), 210, 16, 90, 10, 6);
        Lbl(rodoBand, QStringLiteral("rllCapNome"), QStringLiteral("Nome"), 300, 16, 200, 10, 6);
        Memo(rodoBand, QStringLiteral("rlmCPF"), 210, 28, 90, 60)->Lines = damdfe::DriverCpfs(m);
        Memo(rodoBand, QStringLiteral("rlmCondutor"), 300, 28, 200, 60)->Lines = damdfe::DriverNames(m);
        Lbl(rodoBand, QStringLiteral("rllCapValePed"), QStringLiteral("Vale Pedágio"), 2, 96, 300, 10, 7, true);
        Lbl(rodoBand, QStringLiteral("rllCapRespCNPJ"), QStringLiteral("Responsável CNPJ"), 2, 108, 110, 10, 6);
        Lbl(rodoBand, QStringLiteral("rllCapFornCNPJ"), QStringLiteral("Fornecedor CNPJ"), 114, 108, 110, 10, 6);
        Lbl(rodoBand, QStringLiteral("rllCapComprovante"), QStringLiteral("N. Comprovante"), 226, 108, 110, 10, 6);
        // One call fills the three columns, so they all derive from the same reading of the
        // vouchers.
        const damdfe::TTollVouchers vales = damdfe::TollVouchers(m);
        Memo(rodoBand, QStringLiteral("rlmRespCNPJ"), 2, 120, 110, 30)->Lines = vales.Responsavel;
        Memo(rodoBand, QStringLiteral("rlmFornCNPJ"), 114, 120, 110, 30)->Lines = vales.Fornecedor;
        Memo(rodoBand, QStringLiteral("rlmNumComprovante"), 226, 120, 110, 30)->Lines = vales.Comprovante;
        Lbl(rodoBand, QStringLiteral("rllResponsavelSeguro"), damdfe::InsuranceCaption(m), 2, 152, 500, 10, 7, true);
        Lbl(rodoBand, QStringLiteral("rllCapSeguradora"), QStringLiteral("Nome da Seguradora"), 2, 164, 250, 10, 6);
        Lbl(rodoBand, QStringLiteral("rllCapApolice"), QStringLiteral("Número da Apólice"), 260, 164, 200, 10, 6);
        QStringList seguradoras, apolices;
        // Both lists grow in the same pass and empty values are kept, so line n of each memo
        // belongs to the same insurance entry. Skipping blanks in one of them would shift the
        // policies against the insurers.
        for (const CteMdfe::TMdfeSeg& s : m.seg) {
            seguradoras << s.xSeg;
            apolices << s.nApol;
        }
        Memo(rodoBand, QStringLiteral("rlmSeguradora"), 2, 176, 250, 28)->Lines = seguradoras;
        Memo(rodoBand, QStringLiteral("rlmApolice"), 260, 176, 200, 28)->Lines = apolices;
    }

    // The waterway band prints on every page: its own page header.
    TQRBand* aq = RLMDFe.AddBand(rbPageHeader, QStringLiteral("rlb_4_Aquav"));
    aq->Enabled = aquav;
    aq->Height = aquav ? 121 : 0;
    aq->Frame.DrawTop = true;
    if (aquav) {
        Lbl(aq, QStringLiteral("rllCapEmbarcacao"), QStringLiteral("Código da Embarcação"), 2, 4, 200, 10, 6);
        Lbl(aq, QStringLiteral("rllCodEmbar"), m.aquav.cEmbar, 2, 16, 200, 12, 8, true);
        Lbl(aq, QStringLiteral("rllCapNomeEmbarcacao"), QStringLiteral("Nome da Embarcação"), 300, 4, 300, 10, 6);
        Lbl(aq, QStringLiteral("rllNomeEmbar"), m.aquav.xEmbar, 300, 16, 400, 12, 8, true);
        // Loading terminals take the left half and unloading terminals the right, which starts at
        // 740 / 2 + 2 = 372. There the names start at 372 + 84 = 456 and, being 740 / 2 - 90 = 280
        // wide, end at 736, inside the page. The lists are held by pointer and used only within
        // this block, so the terminals are not copied.
        const struct {
            const char* titulo;
            const char* nome;
            const std::vector<CteMdfe::TTerminal>* lista;
            double l;
        } grupos[] = {{"Terminal de Carregamento", "Carreg", &m.aquav.infTermCarreg, 2},
                      {"Terminal de Descarregamento", "Descarreg", &m.aquav.infTermDescarreg, kW / 2 + 2}};
        for (const auto& g : grupos) {
            // The suffix keeps the control names of the two groups apart, as in rlmCodTermCarreg
            // and rlmCodTermDescarreg.
            const QString n = QString::fromLatin1(g.nome);
            Lbl(aq, QStringLiteral("rllCapTerm") + n, QString::fromUtf8(g.titulo), g.l, 34, 300, 10, 7, true);
            Lbl(aq, QStringLiteral("rllCapCodTerm") + n, QStringLiteral("Código"), g.l, 46, 80, 10, 6);
            Lbl(aq, QStringLiteral("rllCapNomeTerm") + n, QStringLiteral("Nome"), g.l + 84, 46, 200, 10, 6);
            const damdfe::TTerminals t = damdfe::Terminals(*g.lista);
            Memo(aq, QStringLiteral("rlmCodTerm") + n, g.l, 58, 80, 60)->Lines = t.Codigos;
            Memo(aq, QStringLiteral("rlmNomeTerm") + n, g.l + 84, 58, kW / 2 - 90, 60)->Lines = t.Nomes;
        }
    }

    // A header of its own: as the waterway band's child it vanished with that band on other modals.
    TQRBand* t = RLMDFe.AddBand(rbPageHeader, QStringLiteral("rlb_7_Documentos_Titulos"));
    t->Height = 34;
    t->Frame.DrawTop = t->Frame.DrawBottom = true;
    Lbl(t, QStringLiteral("rllTituloDocs"), QStringLiteral("RELAÇÃO DOS DOCUMENTOS FISCAIS ELETRÔNICOS"), 0, 2, kW, 12,
        8, true, taCenter);
    // The title groups start at 2 and 372, the same left edges as the two document memos of the
    // detail band. Moving one means moving the other.
    for (int g = 0; g < 2; ++g) {
        const double l = g * (kW / 2) + 2;
        const QString n = QString::number(g + 1);
        Lbl(t, QStringLiteral("rllTpDoc") + n, QStringLiteral("TP DOC."), l, 18, 60, 10, 6, true);
        Lbl(t, QStringLiteral("rllCnpjEmit") + n, QStringLiteral("CNPJ/CPF EMITENTE"), l + 62, 18, 120, 10, 6, true);
        Lbl(t, QStringLiteral("rllSerieNro") + n, QStringLiteral("SÉRIE/NRO. DOCUMENTO"), l + 184, 18, 180, 10, 6,
            true);
    }

    // Printed once for each record that OnNeedData grants. The labels are created empty and take a
    // new municipality's texts each time.
    TQRBand* itens = RLMDFe.AddBand(rbDetail, QStringLiteral("rlbItens"));
    itens->Height = 30;
    itens->Frame.DrawBottom = true;
    Lbl(itens, QStringLiteral("rllMunicipio"), QString(), 2, 2, kW - 4, 10, 7, true);
    Memo(itens, QStringLiteral("rlmDocumentos1"), 2, 14, kW / 2 - 4, 12, 7);
    Memo(itens, QStringLiteral("rlmDocumentos2"), kW / 2 + 2, 14, kW / 2 - 4, 12, 7);
    itens->BeforePrint = [this](bool& print) {
        const TMDFe& mm = *MDFe();
        // Guards the index below: municipio_ is -1 until the first record is granted, and the
        // conversion to size_t would turn that into a huge position.
        print = municipio_ >= 0 && municipio_ < int(mm.infMunDescarga.size());
        if (!print) return;
        // The emitter's CNPJ/CPF goes along with the municipality, and the result brings the
        // caption and the documents already split into the left and right memos.
        const damdfe::TMunicipio r = damdfe::Municipio(mm.infMunDescarga[size_t(municipio_)], mm.emit_.CNPJCPF);
        Label(QStringLiteral("rllMunicipio"))->Caption = r.Caption;
        MemoOf(QStringLiteral("rlmDocumentos1"))->Lines = r.Left;
        MemoOf(QStringLiteral("rlmDocumentos2"))->Lines = r.Right;
    };

    TQRBand* obs = RLMDFe.AddBand(rbPageFooter, QStringLiteral("rlb_6_Observacao"));
    obs->Height = 150;
    obs->Frame.DrawTop = true;
    Lbl(obs, QStringLiteral("rllCapObs"), QStringLiteral("Observação"), 2, 2, 200, 10, 7, true);
    Memo(obs, QStringLiteral("rlmObservacao"), 2, 14, kW - 4, 40, 7);
    Lbl(obs, QStringLiteral("rllMsg1"), QString(), 0, 60, kW, 22, 14, true, taCenter);
    Lbl(obs, QStringLiteral("rllMsg2"), QString(), 0, 86, kW, 22, 14, true, taCenter);
    Lbl(obs, QStringLiteral("rllDataHoraImpressao"), QString(), 2, 134, 400, 10, 6);
    Lbl(obs, QStringLiteral("rllDesenvolvido"), QString(), kW - 302, 134, 300, 10, 6, false, taRightJustify);
    // fim_ turns true only when a record is refused, so pages finished while municipalities remain
    // do not carry the observations.
    obs->BeforePrint = [this](bool& print) { print = fim_; };
    // Page 1 only: the second and the road bands.
    b2->BeforePrint = [this](bool& print) { print = RLMDFe.PageNumber() == 1; };
    // rodo is captured by value because it is a local of this method and the handler runs after
    // the method has returned.
    rodoBand->BeforePrint = [this, rodo](bool& print) { print = rodo && RLMDFe.PageNumber() == 1; };
}

// Each control looked up here sits in a band whose contents are built for every modal, so the
// unchecked lookups hold. A control from the road or waterway block would need a null test.
void TfrlDAMDFeRLRetrato::Fill()
{
    const TMDFe& m = *MDFe();
    TRvdMDFeDAMDFeRL& d = *DAMDFe();
    auto* logo = dynamic_cast<TQRImage*>(Element(QStringLiteral("rliLogo")));
    bool temLogo = false;
    if (!d.Logo.isEmpty()) {
        // The logo setting may be a file path or the picture itself. A path that exists is settled
        // here: if that file does not load, the text is not tried as picture data.
        if (QFileInfo::exists(d.Logo)) temLogo = logo->LoadFromFile(d.Logo);
        else {
            // Base64 is tried first, then the characters as raw bytes. fromBase64 skips invalid
            // characters instead of failing, so it is the image loader that decides whether the
            // decoded bytes are a picture.
            QImage img;
            temLogo =
                img.loadFromData(QByteArray::fromBase64(d.Logo.toLatin1())) || img.loadFromData(d.Logo.toLatin1());
            if (temLogo) logo->SetPicture(img);
        }
    }
    // Covers a missing setting as well as a picture that could not be loaded; either way the
    // report prints without a logo.
    logo->Enabled = temLogo;
    logo->Stretch = true;
    // The emitter's texts take over the free room: they move from 105 to 2 and widen from 300 to
    // 403, which keeps their right edge at 405.
    if (!temLogo)
        for (const char* n : {"rlmEmitente", "rlmDadosEmitente"}) {
            Element(QLatin1String(n))->Left = 2;
            Element(QLatin1String(n))->Width = 403;
        }
    // The enlarged logo spans 2 to 332 and would run into the emitter's texts, which start at 105,
    // so those are switched off. They are still filled below, without effect on the print.
    if (temLogo && d.ExpandeLogoMarca) {
        logo->SetBounds(2, 2, 330, 142);
        Element(QStringLiteral("rlmEmitente"))->Enabled = false;
        Element(QStringLiteral("rlmDadosEmitente"))->Enabled = false;
    }
    // Despite its prefix this control is a label, so it has to be fetched with Label; MemoOf would
    // return null.
    Label(QStringLiteral("rlmEmitente"))->Caption = m.emit_.xNome;
    MemoOf(QStringLiteral("rlmDadosEmitente"))->Lines = dacte::IssuerLines(m.emit_, d.Site, d.Email);
    Label(QStringLiteral("rllModelo"))->Caption = QString::number(m.ide.mod);
    Label(QStringLiteral("rllSerie"))->Caption = damdfe::Serie(m.ide.serie);
    Label(QStringLiteral("rllNumeroMDFe"))->Caption = damdfe::NumeroMDFe(m.ide.nMDF);
    Label(QStringLiteral("rllEmissao"))->Caption = dacte::DateTimeBr(m.ide.dhEmi);
    Label(QStringLiteral("rllUFCarrega"))->Caption = m.ide.UFIni;
    Label(QStringLiteral("rllUFDescarrega"))->Caption = m.ide.UFFim;
    auto* qr = dynamic_cast<TQRBarcode*>(Element(QStringLiteral("imgQRCode")));
    // Trimming comes before the test, so a code made only of blanks counts as absent and no empty
    // symbol is drawn.
    qr->Text = m.qrCodMDFe.trimmed();
    qr->Enabled = !qr->Text.isEmpty();
    MemoOf(QStringLiteral("rlmProtocolo"))->Lines = QStringList{damdfe::ProtocolLine(m, d.Protocolo)};
    // split keeps empty parts, so blank lines inside the observation survive and an empty text
    // gives one empty line.
    MemoOf(QStringLiteral("rlmObservacao"))->Lines = damdfe::Observation(m.infCpl).split(QLatin1Char('\n'));
    // The notices depend on the manifest and on the component's cancelled and closed flags. They
    // are worked out once here, and a label whose text is empty is disabled.
    const damdfe::TNotices n = damdfe::Notices(m, d.Cancelada, d.Encerrado);
    Label(QStringLiteral("rllMsg1"))->Caption = n.First;
    Label(QStringLiteral("rllMsg2"))->Caption = n.Second;
    Label(QStringLiteral("rllMsg1"))->Enabled = !n.First.isEmpty();
    Label(QStringLiteral("rllMsg2"))->Enabled = !n.Second.isEmpty();
    // The time is taken while the report is being prepared, so it is the same however long the
    // printing lasts and does not change if the prepared form is run again.
    Label(QStringLiteral("rllDataHoraImpressao"))->Caption =
        damdfe::PrintedLine(QDateTime::currentDateTime(), d.Usuario);
    Label(QStringLiteral("rllDesenvolvido"))->Caption = damdfe::DevelopedBy(d.Sistema);
}

} // namespace dfe
