// The print component of the CT-e.

#include "fiscal/prints/RvdCTeDACTeRL.h"

#include "platform/rtl/SysUtils.h"

namespace dfe {

namespace {

// Keeps ASCII digits only, so a document Id with a letter prefix and a bare key compare equal:
// "CTe351" and "351" both give "351".
QString Digitos(const QString& s)
{
    QString r;
    for (QChar c : s)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) r += c;
    return r;
}

// An empty folder stays empty; adding the slash would turn it into the file system's root. Either
// kind of trailing separator is accepted as it is.
QString ComSeparador(QString pasta)
{
    pasta = pasta.trimmed();
    if (!pasta.isEmpty() && !pasta.endsWith(QLatin1Char('/')) && !pasta.endsWith(QLatin1Char('\\')))
        pasta += QLatin1Char('/');
    return pasta;
}

// One set of print routines serves the whole program. It is filled by RegistrarImpressoes on first
// use, so it does not depend on the order in which static objects are initialised.
TRvdCTeDACTeRL::TImpressoes& Impressoes()
{
    static TRvdCTeDACTeRL::TImpressoes i = [] {
        TRvdCTeDACTeRL::TImpressoes feitas;
        TRvdCTeDACTeRL::RegistrarImpressoes(feitas);
        return feitas;
    }();
    return i;
}

} // namespace

TRvdCTeDACTeRL::TRvdCTeDACTeRL(rvd::TRvdComponent* AOwner)
    : TRvdCTeDACTEClass(AOwner), LayoutRetrato(Impressoes().Retrato), LayoutRetratoA5(Impressoes().RetratoA5)
{
    PrintDialog = true;
    LayoutEvento = Impressoes().Evento;
    LayoutInutilizacao = Impressoes().Inutilizacao;
}

TRvdCTeDACTeRL::~TRvdCTeDACTeRL() = default;

// Call this before creating the components that should use these layouts, because the constructor
// is where a component takes them from the shared set.
void TRvdCTeDACTeRL::RegistrarLayouts(TLayoutDACTe retrato, TLayoutDACTe a5)
{
    Impressoes().Retrato = std::move(retrato);
    Impressoes().RetratoA5 = std::move(a5);
}

// Every paper size other than A5 gets the portrait layout. A missing A5 layout does not fall back
// to portrait: it raises, with the operation's name as the message.
const TLayoutDACTe& TRvdCTeDACTeRL::Layout(const char* operacao) const
{
    const TLayoutDACTe& l = TamanhoPapel == tpA5 ? LayoutRetratoA5 : LayoutRetrato;
    if (!l) throw ERvdCTeException(QLatin1String(operacao));
    return l;
}

TRvdCTeBase& TRvdCTeDACTeRL::Componente(const char* operacao) const
{
    if (!RvdCTE()) throw ERvdCTeException(QLatin1String(operacao) + QStringLiteral(": componente CT-e não associado."));
    return *RvdCTE();
}

// The folder comes from the print component attached to the CT-e component, which may be a
// different object from this one. This component's own folder is used only when no such link
// exists.
QString TRvdCTeDACTeRL::PastaPDF() const
{
    TRvdCTeDACTEClass* d = RvdCTE() && RvdCTE()->DACTE() ? RvdCTE()->DACTE() : const_cast<TRvdCTeDACTeRL*>(this);
    return ComSeparador(d->PathPDF());
}

// Dereferences RvdCTE() without a test, so callers go through Componente first. Returns a pointer
// to the document inside the component's list, or nullptr when no key matches the event's.
CteMdfe::TCTe* TRvdCTeDACTeRL::CteDoEvento(const CteMdfe::TEventoCTeItem& e) const
{
    TConhecimentos& lista = RvdCTE()->Conhecimentos();
    for (int i = 0; i < lista.Count(); ++i)
        if (Digitos(lista.ItemAt(i).CTe().Id) == Digitos(e.infEvento.chCTe)) return &lista.ItemAt(i).CTe();
    return nullptr;
}

void TRvdCTeDACTeRL::ImprimirDACTE(CteMdfe::TCTe* cte)
{
    const TLayoutDACTe& layout = Layout("ImprimirDACTE");
    std::vector<CteMdfe::TCTe*> lista;
    // A document passed in is printed alone and needs no associated component; without one, all
    // the loaded documents go to the print routine in a single call.
    if (cte) lista.push_back(cte);
    else {
        TConhecimentos& c = Componente("ImprimirDACTE").Conhecimentos();
        for (int i = 0; i < c.Count(); ++i) lista.push_back(&c.ItemAt(i).CTe());
    }
    Impressoes().Documentos(layout, *this, lista);
}

void TRvdCTeDACTeRL::ImprimirDACTEPDF(CteMdfe::TCTe* cte)
{
    // Cleared first, so that a failure before any file name is built does not leave the path of an
    // earlier PDF. After a batch it holds the last file, while each document keeps its own path in
    // CaminhoPDF.
    FArquivoPDF.clear();
    const TLayoutDACTe& layout = Layout("ImprimirDACTEPDF");
    if (cte) {
        FArquivoPDF = PastaPDF() + Digitos(cte->Id) + QStringLiteral("-cte.pdf");
        Impressoes().Pdf(layout, *this, *cte, FArquivoPDF);
        return;
    }
    TConhecimentos& c = Componente("ImprimirDACTEPDF").Conhecimentos();
    for (int i = 0; i < c.Count(); ++i) {
        Conhecimento& item = c.ItemAt(i);
        FArquivoPDF = PastaPDF() + Digitos(item.CTe().Id) + QStringLiteral("-cte.pdf");
        item.CaminhoPDF = FArquivoPDF;
        Impressoes().Pdf(layout, *this, item.CTe(), FArquivoPDF);
    }
}

void TRvdCTeDACTeRL::ImprimirEVENTO(CteMdfe::TCTe* cte)
{
    if (!LayoutEvento) throw ERvdCTeException(QStringLiteral("ImprimirEVENTO"));
    TRvdCTeBase& comp = Componente("ImprimirEVENTO");
    auto& eventos = comp.EventoCTe().Evento;
    for (int k = 0; k < eventos.Count(); ++k) {
        CteMdfe::TEventoCTeItem& e = eventos.ItemAt(k);
        // The cte argument counts only when the component has no documents loaded; otherwise each
        // event is paired by its key and may get nullptr. The empty file name asks the layout to
        // print, where ImprimirEVENTOPDF passes a path.
        LayoutEvento(*this, e, comp.Conhecimentos().Count() == 0 ? cte : CteDoEvento(e), QString());
    }
}

void TRvdCTeDACTeRL::ImprimirEVENTOPDF(CteMdfe::TCTe* cte)
{
    if (!LayoutEvento) throw ERvdCTeException(QStringLiteral("ImprimirEVENTOPDF"));
    TRvdCTeBase& comp = Componente("ImprimirEVENTOPDF");
    auto& eventos = comp.EventoCTe().Evento;
    for (int k = 0; k < eventos.Count(); ++k) {
        CteMdfe::TEventoCTeItem& e = eventos.ItemAt(k);
        // The name uses the digits of the event's Id, not the document's key, so several events of
        // one document get separate files as long as their Ids differ.
        FArquivoPDF = PastaPDF() + Digitos(e.infEvento.Id) + QStringLiteral("-procEventoCTe.pdf");
        LayoutEvento(*this, e, comp.Conhecimentos().Count() == 0 ? cte : CteDoEvento(e), FArquivoPDF);
    }
}

void TRvdCTeDACTeRL::ImprimirINUTILIZACAO(CteMdfe::TCTe* cte)
{
    if (!LayoutInutilizacao) throw ERvdCTeException(QStringLiteral("ImprimirINUTILIZACAO"));
    LayoutInutilizacao(*this, Componente("ImprimirINUTILIZACAO").InutCTe(), cte, QString());
}

void TRvdCTeDACTeRL::ImprimirINUTILIZACAOPDF(CteMdfe::TCTe* cte)
{
    if (!LayoutInutilizacao) throw ERvdCTeException(QStringLiteral("ImprimirINUTILIZACAOPDF"));
    CteMdfe::TinutCTe& inut = Componente("ImprimirINUTILIZACAOPDF").InutCTe();
    QString id = inut.Id;
    // Removes the first "ID" in either case and leaves the rest of the text as it is: "ID35123"
    // gives "35123-procInutCTe.pdf".
    const qsizetype p = id.indexOf(QStringLiteral("ID"), 0, Qt::CaseInsensitive);
    if (p >= 0) id.remove(p, 2);
    // The folder here is this component's own PathPDF, not the one PastaPDF would choose.
    FArquivoPDF = ComSeparador(PathPDF()) + id + QStringLiteral("-procInutCTe.pdf");
    LayoutInutilizacao(*this, inut, cte, FArquivoPDF);
}

} // namespace dfe
