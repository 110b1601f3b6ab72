#pragma once
// The patient search panel: find a patient by name or ID, create, edit or choose one.
#include "shell/ui/Eingebettet.h"

#include <QStringList>

class QPushButton;

class TForm_PatientSuchen : public TEingebettetes_Formular {
    Q_OBJECT
public:
    explicit TForm_PatientSuchen(QWidget* parent = nullptr);

    QPushButton* Taste_Abbruch;

    // Opens the recordings of the patient with this ID (after a patient search, or for the patient
    // shown in the status bar). The recordings list follows with the patient store; until then the
    // IDs asked for are kept here.
    void Patient_Auswertungen_Oeffnen(const QString& id);
    QStringList Geoeffnete_Patienten;

    void Taste_AbbruchClick();
};
