#pragma once
// The widget kit, whole: the layout rule, the captions' rule, the keyboard,
// the windows' rules and every kind of control. Kept for code written before
// the kit was split by concern; include the header of what is used.

#include "platform/barredetitre.h"
#include "platform/clavier.h"
#include "platform/controles/barreprogression.h"
#include "platform/controles/bouton.h"
#include "platform/controles/cases.h"
#include "platform/controles/defilement.h"
#include "platform/controles/etiquette.h"
#include "platform/controles/image.h"
#include "platform/controles/listeimages.h"
#include "platform/controles/listerapport.h"
#include "platform/controles/panneau.h"
#include "platform/elements.h"
#include "platform/legendes.h"
#include "platform/mesure.h"
#include "platform/placement.h"
#include "platform/proprietes.h"
#include "platform/redimensionneur.h"
#include "platform/taillefixe.h"
