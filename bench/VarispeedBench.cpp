// Cost per stereo frame of the varispeed.
