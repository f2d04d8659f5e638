#pragma once

#include "content/FieldTexts.h"
#include "content/FileReader.h"
#include "content/PictureLayer.h"
#include "nav/ClickWiring.h"
#include "nav/GestureInput.h"
#include "nav/ProgramClock.h"
#include "nav/ScreenContent.h"
#include "nav/StageEvents.h"

namespace roadkiosk {

// The platform under the navigator: every part through which it shows and reads anything. The
// parts of the core below the navigator each take only the part they use.
class StagePort : public ContentDisplay,
                  public FieldTexts,
                  public ClickWiring,
                  public FileReader,
                  public PictureLayer,
                  public ProgramClock,
                  public GestureInput {};

} // namespace roadkiosk
